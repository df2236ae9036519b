// Turning about and dollying to the point the view's last frame drew under the cursor: the
// point keeps its place in the picture, the dolly brings the camera nearer to it by the
// wheel's factor, and where the frame drew nothing the input works as without the option.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraControllerFixture.h"

namespace ogl::testing {
namespace {

class ControllerPick : public CameraControllerTest {
 protected:
  ControllerPick() {
    view->SetKeepDepth(true);
    controller->SetPickPivot(true);
  }

  // The scene as a wall at `depth` in the depth buffer, drawn once; the point there under
  // the centre of pixel (x, y).
  ScenePoint DrawnAt(float depth, int x, int y) {
    plat::testing::SetReadDepth([depth](int, int) { return depth; });
    Frame();
    const std::optional<pick::Vec3> point = view->PointAt(x + 0.5, y + 0.5);
    EXPECT_TRUE(point.has_value());
    return point ? ScenePoint{point->x, point->y, point->z} : ScenePoint{};
  }

  double EyeTo(const ScenePoint& p) const {
    const TOGLVector& eye = *camera->Position();
    return std::hypot(p.x - eye.X(), p.y - eye.Y(), p.z - eye.Z());
  }
};

TEST_F(ControllerPick, ARotatingDragTurnsAboutThePointUnderItsPress) {
  const ScenePoint picked = DrawnAt(0.95F, 60, 40);
  const CameraState before = StateOf();
  Drag(plat::mbLeft, 0, {60, 40}, {140, 90});
  EXPECT_GT(std::abs(camera->Rotation()->Y() - before[4]), 10.0F) << "the camera turned";
  const ClientPoint seen = Project(picked);
  EXPECT_NEAR(seen.x, 60.5, 0.01);
  EXPECT_NEAR(seen.y, 40.5, 0.01);
  // Without the option the same drag carries the point far away.
  controller->SetPickPivot(false);
  Drag(plat::mbLeft, 0, {60, 40}, {140, 90});
  EXPECT_GT(std::hypot(Project(picked).x - 60.5, Project(picked).y - 40.5), 20.0);
}

TEST_F(ControllerPick, TheWheelBringsTheCameraNearerToThePointUnderTheCursor) {
  const ScenePoint picked = DrawnAt(0.98F, 220, 70);
  const double before = EyeTo(picked);
  EXPECT_TRUE(controller->MouseWheel(0, 120, {220, 70}));
  EXPECT_NEAR(EyeTo(picked), before * 0.9, 1e-5 * before);
  const ClientPoint seen = Project(picked);
  EXPECT_NEAR(seen.x, 220.5, 0.01);
  EXPECT_NEAR(seen.y, 70.5, 0.01);
  ExpectTargetInTheCentre();
}

TEST_F(ControllerPick, WhereTheFrameDrewNothingInputWorksAsWithoutTheOption) {
  // A rotating drag, or a wheel notch.
  const auto input = [this](bool drag) {
    if (drag) {
      Drag(plat::mbLeft, 0, {60, 40}, {140, 90});
    } else {
      controller->MouseWheel(0, 120, {220, 70});
    }
  };
  plat::testing::SetReadDepth([](int, int) { return 1.0F; });
  for (const bool drag : {true, false}) {
    Frame();
    const CameraState before = StateOf();
    input(drag);
    const CameraState picking = StateOf();
    EXPECT_NE(picking, before) << "the input moves the camera";
    controller->Reset();
    controller->SetPickPivot(false);
    input(drag);
    EXPECT_EQ(picking, StateOf()) << (drag ? "a rotating drag" : "a wheel notch");
    controller->Reset();
    controller->SetPickPivot(true);
  }
}

}  // namespace
}  // namespace ogl::testing
