// The ground grid on Mesa: its lines lie where the view's camera projects them, within a pixel,
// in a fixed-function and in a core-profile view; the scene drawn in OnPaint hides the lines
// behind it and lies under them where it is below the ground; the lines fade with distance; and
// the next frame's OnPaint finds the state the last one left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "OGLGrid.h"
#include "ScreenPoints.h"
#include "platform/OpenGL.h"
// After gl.h.
#include <GL/glext.h>

namespace capturetest {
namespace {

using ::testing::Values;

constexpr plat::TRgba kBlack{0, 0, 0, 255};
constexpr plat::TRgba kWhite{255, 255, 255, 255};
constexpr plat::TRgba kRed{255, 0, 0, 255};

// A white grid without fading, 1.0 apart over 4.0 on each side, seen from (0, 8, 8) down 45
// degrees onto the origin, on black.
class GridTest : public CaptureTest {
 protected:
  GridTest() : grid(new ogl::TOGLGrid(form)) {
    view->SetBackgroundColor(plat::clBlack);
    camera->Position()->Set(0.0F, 8.0F, 8.0F);
    camera->Rotation()->Set(45.0F, 0.0F, 0.0F);
    camera->SetViewNear(0.5F);
    camera->SetViewFar(100.0F);
    grid->SetExtent(4.0F);
    grid->SetMajorEvery(0);
    grid->SetLineColor(plat::clWhite);
    grid->SetFading(false);
    grid->SetView(view);
  }

  void UseCoreProfile() {
    view->SetContextMajor(3);
    view->SetContextMinor(2);
    view->SetContextProfile(ogl::cpCore);
  }

  [[nodiscard]] Pixel Project(float x, float y, float z) const { return capturetest::Project(*view, x, y, z); }

  [[nodiscard]] plat::TRgbaImage Picture() {
    EXPECT_TRUE(ShowAndPaint()) << view->RenderContextError();
    return view->CaptureFrame();
  }

  // Points on the lines (on a line along Z and on one along X, between crossings) show the line;
  // the middles of cells show the background, which lies more than a pixel from every line.
  void ExpectLinesWhereTheCameraPutsThem(const plat::TRgbaImage& picture) {
    for (const auto& [x, z] : {std::array{0.0F, 0.5F}, {2.0F, -1.5F}, {-3.0F, 2.5F}, {0.5F, 1.0F}, {-2.5F, -3.0F}}) {
      EXPECT_TRUE(NearPixel(picture, Project(x, 0, z), kWhite)) << "no line at " << x << ", " << z;
    }
    for (const auto& [x, z] : {std::array{0.5F, 0.5F}, {2.5F, -1.5F}, {-3.5F, 2.5F}}) {
      const Pixel at = Project(x, 0, z);
      EXPECT_EQ(picture.At(static_cast<int>(at.x), static_cast<int>(at.y)), kBlack) << "a line at " << x << ", " << z;
    }
    // Past the grid's edge.
    const Pixel outside = Project(5.0F, 0, 0.0F);
    EXPECT_FALSE(NearPixel(picture, outside, kWhite));
  }

  ogl::TOGLGrid* grid;
};

void Quad(float y, float x0, float z0, float x1, float z1) {
  glBegin(GL_QUADS);
  glVertex3f(x0, y, z0);
  glVertex3f(x1, y, z0);
  glVertex3f(x1, y, z1);
  glVertex3f(x0, y, z1);
  glEnd();
}

TEST_P(GridTest, TheLinesLieWhereTheCameraProjectsThem) { ExpectLinesWhereTheCameraPutsThem(Picture()); }

TEST_P(GridTest, TheLinesLieWhereTheCameraProjectsThemInACoreProfile) {
  UseCoreProfile();
  ExpectLinesWhereTheCameraPutsThem(Picture());
  EXPECT_EQ(view->ActualFormat().ContextProfile, ogl::cpCore);
}

// A red square above the ground around the origin, and another below it further out.
TEST_P(GridTest, TheSceneHidesTheLinesBehindItAndLiesUnderThemBelowTheGround) {
  scene = [] {
    glColor3f(1, 0, 0);
    Quad(0.5F, -1.0F, -1.0F, 1.0F, 1.0F);
    Quad(-0.5F, 1.6F, -3.4F, 3.4F, -1.6F);
  };
  const plat::TRgbaImage picture = Picture();
  for (const auto& [x, z] : {std::array{0.0F, 0.0F}, {0.0F, 0.4F}, {-0.4F, 0.0F}}) {
    const Pixel at = Project(x, 0, z);
    EXPECT_FALSE(NearPixel(picture, at, kWhite))
        << "the square above the ground lets the line at " << x << ", " << z << " through";
    EXPECT_TRUE(NearPixel(picture, at, kRed));
  }
  for (const auto& [x, z] : {std::array{3.0F, -2.5F}, {2.5F, -2.0F}}) {
    const Pixel at = Project(x, 0, z);
    EXPECT_TRUE(NearPixel(picture, at, kWhite)) << "the square below the ground hides the line at " << x << ", " << z;
    EXPECT_TRUE(NearPixel(picture, at, kRed));
  }
}

// Faded out at 20 from the camera, linearly: points between crossings (where two faded lines
// would add up) 9.2 and 13.2 from it, and one more than 20 from it, gone.
TEST_P(GridTest, TheLinesFadeWithTheirDistanceFromTheCamera) {
  grid->SetExtent(10.0F);
  grid->SetFading(true);
  grid->SetFadeDistance(20.0F);
  const plat::TRgbaImage picture = Picture();
  const auto brightest = [&](float x, float z) {
    const Pixel at = Project(x, 0, z);
    int most = 0;
    for (int y = static_cast<int>(at.y) - 1; y <= static_cast<int>(at.y) + 1; ++y) {
      for (int px = static_cast<int>(at.x) - 1; px <= static_cast<int>(at.x) + 1; ++px) {
        most = std::max<int>(most, picture.At(px, y).Red);
      }
    }
    return most;
  };
  EXPECT_NEAR(brightest(0.0F, 3.5F), 255 * (1 - std::sqrt(84.25) / 20), 12);
  EXPECT_NEAR(brightest(0.0F, -2.5F), 255 * (1 - std::sqrt(174.25) / 20), 12);
  EXPECT_LE(brightest(7.0F, -10.0F), 2);
}

// What the grid changes it gives back: the second frame's OnPaint finds what the first left.
TEST_P(GridTest, OnPaintFindsTheStateTheLastOnePaintLeftInACoreProfile) {
  UseCoreProfile();
  std::vector<std::array<GLint, 6>> found;
  const auto state = [] {
    std::array<GLint, 6> s{};
    glGetIntegerv(GL_CURRENT_PROGRAM, &s[0]);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s[1]);
    s[2] = glIsEnabled(GL_BLEND);
    s[3] = glIsEnabled(GL_DEPTH_TEST);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    s[4] = mask;
    glGetIntegerv(GL_BLEND_SRC_RGB, &s[5]);
    return s;
  };
  scene = [&] {
    found.push_back(state());
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    found.push_back(state());
  };
  ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
  (void)view->CaptureFrame();
  ASSERT_GE(found.size(), 4U);
  EXPECT_EQ(found[found.size() - 2], found[found.size() - 3]);
  EXPECT_EQ(found[1], (std::array<GLint, 6>{0, 0, 0, 1, 1, GL_ONE}));
}

INSTANTIATE_TEST_SUITE_P(Headless, GridTest, Values("headless"));
INSTANTIATE_TEST_SUITE_P(X11, GridTest, Values("x11"));

}  // namespace
}  // namespace capturetest
