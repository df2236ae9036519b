// The orientation gizmo on Mesa: after each turn of the camera its axes lie where the camera's
// own projection turns the world's axes, within a pixel, each with its letter at its end, over
// the scene, in a fixed-function and in a core-profile view.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "CaptureFixture.h"
#include "OGLGizmo.h"
#include "platform/OpenGL.h"

namespace capturetest {
namespace {

using ::testing::Values;

struct Pixel {
  double x;  // from the left, in pixels
  double y;  // from the top
};

// The gizmo in the bottom-left corner over a white scene that covers the view near the camera.
class GizmoTest : public CaptureTest {
 protected:
  GizmoTest() : gizmo(new ogl::TOGLGizmo(form)) {
    camera->Position()->Set(0.0F, 0.0F, 6.0F);
    gizmo->SetSize(100);
    gizmo->SetView(view);
    scene = [] {
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glColor3f(1, 1, 1);
      glBegin(GL_QUADS);
      glVertex3f(-1, -1, -0.9F);
      glVertex3f(1, -1, -0.9F);
      glVertex3f(1, 1, -0.9F);
      glVertex3f(-1, 1, -0.9F);
      glEnd();
    };
  }

  // A core profile draws no immediate mode: the scene is the background.
  void UseCoreProfile() {
    view->SetContextMajor(3);
    view->SetContextMinor(2);
    view->SetContextProfile(ogl::cpCore);
    scene = [] {};
    view->SetBackgroundColor(plat::clWhite);
  }

  // Poses in which no axis runs along another on the screen; the last one rolled.
  void ExpectAxesAfterEachTurn() {
    const std::array<float, 3> turns[] = {{20, 30, 0}, {-35, 120, 0}, {60, -70, 25}};
    for (const auto& [pitch, yaw, roll] : turns) {
      SCOPED_TRACE("pitch " + std::to_string(pitch) + ", yaw " + std::to_string(yaw));
      camera->Rotation()->Set(pitch, yaw, roll);
      ExpectAxesWhereTheCameraTurnsThem();
    }
  }

  // Where the camera's projection, its turn included, puts the world's axis `axis` as a
  // direction, in pixels from the gizmo's centre per unit of its length (y downwards).
  [[nodiscard]] Pixel Direction(int axis) const {
    const ogl::TOGLMatrix p = view->ProjectionMatrix();
    const double focal = 1.0 / std::tan(camera->ViewAngle() * std::numbers::pi / 360.0);
    const double aspect = static_cast<double>(view->ClientWidth()) / view->ClientHeight();
    const auto column = static_cast<std::size_t>(axis) * 4;
    return {p[column] * aspect / focal, -p[column + 1] / focal};
  }

  // The gizmo's square: its side, and its centre in the bottom-left corner.
  [[nodiscard]] Pixel Centre() const {
    const double side = gizmo->LayoutInView().side;
    return {side / 2.0, view->ClientHeight() - side / 2.0};
  }

  static bool Near(const plat::TRgbaImage& picture, Pixel at, const std::array<int, 3>& colour) {
    const int cx = static_cast<int>(std::floor(at.x));
    const int cy = static_cast<int>(std::floor(at.y));
    for (int y = cy - 1; y <= cy + 1; ++y) {
      for (int x = cx - 1; x <= cx + 1; ++x) {
        if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height) continue;
        const plat::TRgba seen = picture.At(x, y);
        if (std::abs(seen.Red - colour[0]) <= 2 && std::abs(seen.Green - colour[1]) <= 2 &&
            std::abs(seen.Blue - colour[2]) <= 2) {
          return true;
        }
      }
    }
    return false;
  }

  // Along each axis from the centre to its tip (30 % of the side), and at its label (40 %),
  // which every letter's strokes cross; the negative half in the darker shade.
  void ExpectAxesWhereTheCameraTurnsThem() {
    ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
    const plat::TRgbaImage picture = view->CaptureFrame();
    const double side = gizmo->LayoutInView().side;
    const Pixel centre = Centre();
    for (int axis = 0; axis < 3; ++axis) {
      SCOPED_TRACE("axis " + std::to_string(axis));
      const Pixel d = Direction(axis);
      std::array<int, 3> full{0, 0, 0};
      full[static_cast<std::size_t>(axis)] = 255;
      std::array<int, 3> dark{0, 0, 0};
      dark[static_cast<std::size_t>(axis)] = 128;
      for (const double along : {0.5, 0.8, 1.0}) {
        const double r = along * 0.3 * side;
        EXPECT_TRUE(Near(picture, {centre.x + r * d.x, centre.y + r * d.y}, full)) << "no axis at " << along;
        EXPECT_TRUE(Near(picture, {centre.x - r * d.x, centre.y - r * d.y}, dark)) << "no negative half at " << along;
      }
      EXPECT_TRUE(Near(picture, {centre.x + 0.4 * side * d.x, centre.y + 0.4 * side * d.y}, full)) << "no letter";
    }
    // Outside the square, the scene.
    const plat::TRgba scene = picture.At(static_cast<int>(side) + 10, picture.Height - 10);
    EXPECT_EQ(scene, (plat::TRgba{255, 255, 255, 255}));
  }

  ogl::TOGLGizmo* gizmo;
};

TEST_P(GizmoTest, TheAxesLieWhereTheCameraTurnsTheWorldsAxesAfterEachTurn) { ExpectAxesAfterEachTurn(); }

TEST_P(GizmoTest, TheAxesLieWhereTheCameraTurnsTheWorldsAxesInACoreProfile) {
  UseCoreProfile();
  ExpectAxesAfterEachTurn();
  EXPECT_EQ(view->ActualFormat().ContextProfile, ogl::cpCore);
}

INSTANTIATE_TEST_SUITE_P(Headless, GizmoTest, Values("headless"));
INSTANTIATE_TEST_SUITE_P(X11, GizmoTest, Values("x11"));

}  // namespace
}  // namespace capturetest
