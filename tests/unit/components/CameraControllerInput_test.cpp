// Which input moves the camera how: the button bindings with their shift keys, the keyboard
// nudges, the saved pose with Reset, framing a box and pick objects' world bounds, the change
// reports, and a camera or target moved by someone else.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "CameraControllerFixture.h"
#include "PickObject.h"
#include "SceneFixtures.h"
#include "platform/VirtualKeys.h"

namespace ogl::testing {
namespace {

using ControllerInput = CameraControllerTest;

// A case expects exactly one of these, and the test derives three separate flags from the camera
// and target, so a drag that both turns and pans fails, and nothing demands that all three flags
// stay false.
enum class Moved { nothing, turned, panned, dollied };

// What changed between two looks at the camera and target.
struct Look {
  // Yaw is the rotation about Y and pitch the rotation about X, in the camera's own units of
  // degrees; the target's Z is left out, as a pan in these cases already shows in X or Y.
  float yaw, pitch, distance, targetX, targetY;
};

TEST_F(ControllerInput, EachButtonBindingStartsItsOwnDrag) {
  controller->SetPanButton(plat::mbLeft);
  controller->SetPanShift(plat::ssShift);
  controller->SetZoomShift(plat::ssCtrl | plat::ssLeft);  // only the shift keys are kept
  EXPECT_EQ(controller->ZoomShift(), plat::ssCtrl);
  const struct {
    std::string_view name;
    plat::TMouseButton button;
    plat::TShiftState shift;
    Moved expected;
  } cases[] = {
      {"left", plat::mbLeft, 0, Moved::turned},
      {"left with its own button flag", plat::mbLeft, plat::ssLeft, Moved::turned},
      {"shift and left", plat::mbLeft, plat::ssShift, Moved::panned},
      {"ctrl and middle", plat::mbMiddle, plat::ssCtrl, Moved::dollied},
      {"middle alone", plat::mbMiddle, 0, Moved::nothing},
      {"right, bound to nothing now", plat::mbRight, 0, Moved::nothing},
      {"alt and left", plat::mbLeft, plat::ssAlt, Moved::nothing},
  };
  // The cases share one controller, so each starts from wherever the last one left the camera;
  // that is why the look before is taken anew in each pass.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Look before{camera->Rotation()->Y(), camera->Rotation()->X(), static_cast<float>(Distance()),
                      controller->Target()->X(), controller->Target()->Y()};
    // The drag goes both across and down, 20 and 30 pixels, because a dolly answers to vertical
    // movement and a purely horizontal drag would not show it.
    Drag(c.button, c.shift, {100, 100}, {120, 130});
    const Look after{camera->Rotation()->Y(), camera->Rotation()->X(), static_cast<float>(Distance()),
                     controller->Target()->X(), controller->Target()->Y()};
    const bool turned = after.yaw != before.yaw || after.pitch != before.pitch;
    const bool panned = after.targetX != before.targetX || after.targetY != before.targetY;
    // The distance is worked out again from rounded floats after a turn or pan, so it gets a small
    // tolerance; the angles and the target are compared exactly, since a move of another kind must
    // not touch them.
    const bool dollied = std::abs(after.distance - before.distance) > 1e-4F;
    EXPECT_EQ(turned, c.expected == Moved::turned);
    EXPECT_EQ(panned, c.expected == Moved::panned);
    EXPECT_EQ(dollied, c.expected == Moved::dollied);
  }
}

TEST_F(ControllerInput, AReleaseOfAnotherButtonDoesNotEndTheDrag) {
  controller->MouseDown(plat::mbLeft, 0, 100, 100);
  // The second press comes while the left button is still held, as its shift state says. It must
  // neither start a pan nor take over the drag under way.
  controller->MouseDown(plat::mbRight, plat::ssLeft, 100, 100);
  controller->MouseUp(plat::mbRight, plat::ssLeft, 100, 100);
  const float yaw = camera->Rotation()->Y();
  controller->MouseMove(plat::ssLeft, 120, 100);
  EXPECT_NE(camera->Rotation()->Y(), yaw);
  EXPECT_FLOAT_EQ(controller->Target()->X(), 0.0F);  // the right button did not pan
  // The release is 10 pixels beyond the last move, so the yaw to compare with is read after it;
  // whatever the release itself does cannot upset the check that later moves turn nothing.
  controller->MouseUp(plat::mbLeft, 0, 130, 100);
  const float released = camera->Rotation()->Y();
  controller->MouseMove(0, 200, 100);
  EXPECT_EQ(camera->Rotation()->Y(), released);
}

TEST_F(ControllerInput, KeysNudgeTheCameraAndAreSwallowed) {
  const struct {
    std::string_view name;
    unsigned short key;
    plat::TShiftState shift;
    float yaw, pitch, distanceFactor;
    bool pans;
  } cases[] = {
      {"left", plat::VK_LEFT, 0, -5, 0, 1, false},
      {"right", plat::VK_RIGHT, 0, 5, 0, 1, false},
      {"up", plat::VK_UP, 0, 0, -5, 1, false},
      {"down", plat::VK_DOWN, 0, 0, 5, 1, false},
      {"plus", plat::VK_OEM_PLUS, 0, 0, 0, 0.9F, false},
      {"keypad plus", plat::VK_ADD, 0, 0, 0, 0.9F, false},
      {"minus", plat::VK_OEM_MINUS, 0, 0, 0, 1 / 0.9F, false},
      {"keypad minus", plat::VK_SUBTRACT, 0, 0, 0, 1 / 0.9F, false},
      {"shift and right pans", plat::VK_RIGHT, plat::ssShift, 0, 0, 1, true},
  };
  // The nudges build on each other but cancel out: the yaw goes to -5 and back to 0, and the
  // distance through 0.9 and 0.81 back to 1 times its start. The final pan therefore runs with the
  // yaw near 0, where moving right shows in the target's X.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float yaw = camera->Rotation()->Y();
    const float pitch = camera->Rotation()->X();
    const double distance = Distance();
    const float targetX = controller->Target()->X();
    // KeyDown takes the key by reference and sets it to 0 when it has used it, so it needs a
    // variable of its own and not the constant table entry.
    unsigned short key = c.key;
    controller->KeyDown(key, c.shift);
    EXPECT_EQ(key, 0);
    EXPECT_NEAR(camera->Rotation()->Y(), yaw + c.yaw, 1e-4);
    EXPECT_NEAR(camera->Rotation()->X(), pitch + c.pitch, 1e-4);
    EXPECT_NEAR(Distance(), distance * c.distanceFactor, distance * 1e-5);
    EXPECT_EQ(controller->Target()->X() != targetX, c.pans);
  }
  unsigned short other = 'A';
  controller->KeyDown(other, 0);
  EXPECT_EQ(other, 'A');
}

TEST_F(ControllerInput, ResetAndHomeReturnToTheSavedPose) {
  // No SaveState has been called yet, so the first Reset must come back to the pose the controller
  // held from the start.
  const CameraState taken = StateOf();
  Drag(plat::mbLeft, 0, {100, 100}, {150, 80});
  controller->Reset();
  // All eleven floats are compared exactly, clipping planes and target included, so a pose merely
  // worked out again to nearly the same values would fail.
  EXPECT_EQ(StateOf(), taken);
  // A pan moves the target away from its first place, so the saved pose differs from the first one
  // in more than the angles.
  Drag(plat::mbRight, 0, {100, 100}, {150, 80});
  controller->SaveState();
  const CameraState saved = StateOf();
  Drag(plat::mbLeft, 0, {100, 100}, {10, 10});
  // Three notches bring the distance to 0.729 of what it was, which also shifts the clipping
  // planes; Home has to undo these as well as the turn.
  controller->MouseWheel(0, 360, {5, 5});
  unsigned short home = plat::VK_HOME;
  controller->KeyDown(home, 0);
  EXPECT_EQ(home, 0);
  EXPECT_EQ(StateOf(), saved);
}

TEST_F(ControllerInput, FitToBoundsShowsTheWholeBoxFillingTheNarrowerSide) {
  view->SetBounds(8, 8, 400, 200);  // wider than high: the height decides
  // Turning first makes the box show at a slant, so the fit cannot rely on looking straight along
  // an axis.
  Drag(plat::mbLeft, 0, {100, 100}, {130, 120});
  TOGLPosition low;
  low.PutX(-4.0F);
  low.PutY(1.0F);
  low.PutZ(-3.0F);
  TOGLPosition high;
  high.PutX(6.0F);
  high.PutY(5.0F);
  high.PutZ(7.0F);
  controller->FitToBounds(low, high);
  EXPECT_FLOAT_EQ(controller->Target()->X(), 1.0F);
  EXPECT_FLOAT_EQ(controller->Target()->Y(), 3.0F);
  EXPECT_FLOAT_EQ(controller->Target()->Z(), 2.0F);
  // Client Y grows downwards, so the top is the smallest Y of the eight corners and the bottom the
  // largest; both start beyond any value they can meet.
  double top = 1e9;
  double bottom = -1e9;
  for (int corner = 0; corner < 8; ++corner) {
    const ClientPoint p =
        Project({(corner & 1) != 0 ? 6.0 : -4.0, (corner & 2) != 0 ? 5.0 : 1.0, (corner & 4) != 0 ? 7.0 : -3.0});
    EXPECT_GE(p.x, 0.0);
    EXPECT_LE(p.x, 400.0);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  EXPECT_GE(top, 0.0);
  EXPECT_LE(bottom, 200.0);
  EXPECT_GT(bottom - top, 0.6 * 200.0);
  // The box's bounding sphere touches the top and bottom edges of the view.
  const double radius = std::sqrt(100.0 + 16.0 + 100.0) / 2.0;
  // A sphere of radius r seen from distance d reaches asin(r / d) from the axis, hence the sine
  // and not the tangent. With sides 10, 4 and 10 the radius is 7.35, and a half angle of 22.5
  // degrees gives a distance of about 19.2.
  EXPECT_NEAR(Distance() * std::sin(22.5 * std::acos(-1.0) / 180.0), radius, 1e-4);
}

// The world bounds of pick objects, each through its own matrix: a cube stretched four times
// along X, turned a quarter about Z (so 1 x 4 x 1) and moved to x = 10, beside one at the
// origin. The corners come from the test's own arithmetic.
TEST_F(ControllerInput, FitToBoundsOfPickObjectsShowsEachWhereItsMatrixPutsIt) {
  std::vector<float> positions;
  for (int corner = 0; corner < 8; ++corner) {
    for (const int bit : {1, 2, 4}) positions.push_back((corner & bit) != 0 ? 0.5F : -0.5F);
  }
  const auto cube = std::make_shared<const pick::TPickMesh>(
      positions, std::vector<std::uint32_t>{0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                            2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
  // Column-major: x' = -4y + 10, y' = 4x, z' = z.
  const pick::Matrix placed = {0, 4, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
  const std::vector<pick::TPickObject> objects = {pick::TPickObject(cube), pick::TPickObject(cube, placed)};
  std::vector<ScenePoint> corners;
  for (int corner = 0; corner < 8; ++corner) {
    const double x = (corner & 1) != 0 ? 0.5 : -0.5;
    const double y = (corner & 2) != 0 ? 0.5 : -0.5;
    const double z = (corner & 4) != 0 ? 0.5 : -0.5;
    corners.push_back({x, y, z});
    corners.push_back({-y + 10.0, 4.0 * x, z});
  }
  Drag(plat::mbLeft, 0, {100, 100}, {130, 120});
  controller->FitToBounds(pick::WorldBounds(objects));
  EXPECT_FLOAT_EQ(controller->Target()->X(), 5.0F);
  EXPECT_FLOAT_EQ(controller->Target()->Y(), 0.0F);
  EXPECT_FLOAT_EQ(controller->Target()->Z(), 0.0F);
  for (const ScenePoint& corner : corners) {
    const ClientPoint p = Project(corner);
    EXPECT_TRUE(p.x >= 0.0 && p.x <= view->ClientWidth() && p.y >= 0.0 && p.y <= view->ClientHeight())
        << corner.x << ", " << corner.y << ", " << corner.z << " at " << p.x << ", " << p.y;
  }
  const CameraState fitted = StateOf();
  controller->FitToBounds(pick::Box{});
  EXPECT_EQ(StateOf(), fitted) << "an empty box leaves the camera";
}

TEST_F(ControllerInput, EveryMoveReportsOnceAndStillnessReportsNothing) {
  components_test::ChangeRecorder reports;
  controller->SetOnChange(reports.Event());
  ClearLog();
  // Four moves arrive here, but all at the place of the press, so none changes the camera and none
  // may report or redraw.
  Drag(plat::mbLeft, 0, {100, 100}, {100, 100});
  EXPECT_TRUE(reports.senders.empty());
  EXPECT_EQ(Redraws(), 0);
  Drag(plat::mbLeft, 0, {100, 100}, {140, 100}, 4);
  // Moves to 110, 120, 130 and 140 give four reports; the press and the release at 140 add none.
  EXPECT_EQ(reports.senders, std::vector<plat::TObject*>(4, controller));
  EXPECT_GT(Redraws(), 0);
  // A changed setting is reported too, which makes the fifth entry.
  controller->SetZoomToCursor(true);
  EXPECT_EQ(reports.senders.size(), 5U);
}

TEST_F(ControllerInput, ACameraMovedByOthersIsTurnedToTheTargetBeforeTheNextMove) {
  // These writes go straight to the camera and leave it at (3, 0.2, 0), still with the rotation
  // that suited its old place.
  camera->Position()->PutX(3.0F);
  camera->Position()->PutZ(0.0F);
  controller->MouseWheel(0, 120, {10, 10});
  // The dolly scales the offset from the target at the origin, so X goes from 3 to 2.7. Had the
  // camera moved along its old line of sight instead, X would have stayed at 3.
  EXPECT_NEAR(camera->Position()->X(), 3.0 * 0.9, 1e-3);
  EXPECT_NEAR(camera->Rotation()->Y(), -90.0, 0.5);
  ExpectTargetInTheCentre();
}

TEST_F(ControllerInput, ATargetSetFromOutsideTurnsTheCameraToItAtOnce) {
  // Two separate writes aim the camera twice, first at (1, 0, 0) and then at (1, 1, 0), and its
  // position has to survive both.
  controller->Target()->PutX(1.0F);
  controller->Target()->PutY(1.0F);
  // Where it stands, to rounding.
  EXPECT_NEAR(camera->Position()->X(), 0.0, 1e-6);
  EXPECT_NEAR(camera->Position()->Y(), 0.2, 1e-6);
  EXPECT_NEAR(camera->Position()->Z(), 2.0, 1e-6);
  ExpectTargetInTheCentre();
}

}  // namespace
}  // namespace ogl::testing
