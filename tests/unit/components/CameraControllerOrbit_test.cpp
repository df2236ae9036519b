// The camera controller's geometry as the view draws it: the target stays at the centre
// while rotating, the pitch stops at its limits without turning over, the point under the
// cursor stays there while zooming and follows it while panning, and the distance limits
// hold with the clipping planes following the distance.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraControllerFixture.h"

namespace ogl::testing {
namespace {

using Orbit = CameraControllerTest;

// The centre of client pixel (x, y).
ClientPoint Centre(plat::TPoint pixel) { return {pixel.X + 0.5, pixel.Y + 0.5}; }

void ExpectNear(ClientPoint actual, ClientPoint expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(Orbit, TakingACameraAimsItAtTheTargetFromWhereItStands) {
  EXPECT_FLOAT_EQ(camera->Position()->Y(), 0.2F);
  EXPECT_FLOAT_EQ(camera->Position()->Z(), 2.0F);
  ExpectNear(Project({0, 0, 0}), ViewCentre(), 1e-3);
  // The planes are set from the distance when the camera is taken: sqrt(0.2 * 0.2 + 2 * 2) is
  // about 2.01, which gives about 0.0201 and 201.
  EXPECT_FLOAT_EQ(camera->ViewNear(), static_cast<float>(Distance() / 100));
  EXPECT_FLOAT_EQ(camera->ViewFar(), static_cast<float>(Distance() * 100));
}

TEST_F(Orbit, RotatingKeepsTheTargetAtTheCentreAndTheDistance) {
  // With the target off the origin, a rotation about the scene's origin would no longer pass for
  // one about the target.
  controller->Target()->PutX(1.0F);
  controller->Target()->PutY(-0.5F);
  controller->Target()->PutZ(0.25F);
  // The drags add up. A view height of 249 pixels stands for 360 degrees, so the fourth one would
  // pitch by a full turn and is stopped at 90; the last has no length and leaves the camera
  // looking straight down.
  const struct { plat::TPoint to; } drags[] = {{{160, 100}}, {{100, 60}}, {{-50, 190}}, {{397, 349}}, {{100, 100}}};
  for (const auto& drag : drags) {
    SCOPED_TRACE(::testing::Message() << "drag to " << drag.to.X << ", " << drag.to.Y);
    const double distance = Distance();
    Drag(plat::mbLeft, 0, {100, 100}, drag.to);
    ExpectNear(Project(TargetPoint()), ViewCentre(), 1e-3);
    EXPECT_NEAR(Distance(), distance, distance * 1e-5);
  }
}

TEST_F(Orbit, ADragToTheRightTakesTheCameraLeftRoundTheTarget) {
  Drag(plat::mbLeft, 0, {100, 100}, {130, 100});
  EXPECT_LT(camera->Position()->X(), 0.0F);
  EXPECT_GT(camera->Rotation()->Y(), 0.0F);
  // A drag down raises the camera, which then looks down at the target.
  Drag(plat::mbLeft, 0, {100, 100}, {100, 130});
  // 30 pixels are about 43.4 degrees, on top of the first 5.7. At a distance of 2.01 that puts the
  // camera about 1.52 above the target.
  EXPECT_GT(camera->Position()->Y(), 0.5F);
  EXPECT_GT(camera->Rotation()->X(), 0.0F);
}

TEST_F(Orbit, PitchStopsAtTheLimitsAndNeverTurnsOverAPole) {
  const struct {
    float min;
    float max;
  } limits[] = {{-90.0F, 90.0F}, {-45.0F, 80.0F}, {10.0F, 30.0F}};
  for (const auto& limit : limits) {
    SCOPED_TRACE(::testing::Message() << "limits " << limit.min << " to " << limit.max);
    controller->SetMinPitch(limit.min);
    controller->SetMaxPitch(limit.max);
    // The yaw is read after the limits are set, so only what the drag does to it counts. The pass
    // before may have left the pitch outside the new limits, as -45 is for 10 to 30.
    const float yaw = camera->Rotation()->Y();
    // Down over three heights of the view: far past the pole above.
    Drag(plat::mbLeft, 0, {100, 0}, {100, 3 * 249});
    // Exact, because a stopped pitch is the limit itself and not a sum that comes close to it.
    EXPECT_EQ(camera->Rotation()->X(), limit.max);
    // At a pitch of 90 the camera stands right above the target, where its position no longer
    // tells the yaw; the yaw must be kept and not worked out from the position.
    EXPECT_FLOAT_EQ(camera->Rotation()->Y(), yaw);
    ExpectNear(Project(TargetPoint()), ViewCentre(), 1e-3);
    EXPECT_GT(camera->Position()->Y(), controller->Target()->Y());
    // The scene's up still shows upwards: the picture has not turned over.
    if (limit.max < 90.0F) {
      EXPECT_LT(Project({0, 0.1, 0}).y, ViewCentre().y);
    }
    Drag(plat::mbLeft, 0, {100, 3 * 249}, {100, -3 * 249});
    EXPECT_EQ(camera->Rotation()->X(), limit.min);
    // At a pole the point above the target lies on the line of sight and projects onto the centre,
    // so there is no up to check.
    if (limit.min > -90.0F) {
      EXPECT_LT(Project({0, 0.1, 0}).y, ViewCentre().y);
    }
    controller->SetMinPitch(-90.0F);
    controller->SetMaxPitch(90.0F);
  }
}

TEST_F(Orbit, ZoomToCursorKeepsThePointUnderTheCursorWithinHalfAPixel) {
  controller->SetZoomToCursor(true);
  camera->Rotation()->PutZ(20.0F);  // a rolled picture too
  const struct {
    plat::TPoint cursor;
    int wheelDelta;
  } cases[] = {{{10, 20}, 120}, {{280, 230}, -240}, {{148, 124}, 360},
               {{0, 248}, 600}, {{296, 0}, -120},   {{200, 50}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cursor " << c.cursor.X << ", " << c.cursor.Y << " delta " << c.wheelDelta);
    // The depth is taken before the wheel turns and picks the plane through the target that faces
    // the camera. That is the plane in which the point under the cursor is held.
    const double targetDepth = ProjectWithDepth(TargetPoint()).second;
    const ScenePoint under = Unproject(Centre(c.cursor), targetDepth);
    const double distance = Distance();
    EXPECT_TRUE(controller->MouseWheel(0, c.wheelDelta, c.cursor));
    // A plain dolly would fail here: one notch in would push a point 90 pixels from the centre out
    // to 100.
    ExpectNear(Project(under), Centre(c.cursor), 0.5);
    // Parts of a notch count in proportion: a delta of 1 scales by about 0.9991, and -240 by 1 /
    // 0.81.
    EXPECT_NEAR(Distance(), distance * std::pow(0.9, c.wheelDelta / 120.0), distance * 1e-4);
  }
}

TEST_F(Orbit, WithoutZoomToCursorTheWheelDolliesTowardsTheTarget) {
  const double distance = Distance();
  EXPECT_TRUE(controller->MouseWheel(0, 240, {10, 10}));
  EXPECT_NEAR(Distance(), distance * 0.81, distance * 1e-5);
  ExpectNear(Project({0, 0, 0}), ViewCentre(), 1e-3);
  // Away from the user brings the camera closer; towards the user takes it away.
  EXPECT_TRUE(controller->MouseWheel(0, -240, {10, 10}));
  EXPECT_NEAR(Distance(), distance, distance * 1e-5);
}

TEST_F(Orbit, TheWheelIsLeftAloneUnlessTheZoomShiftKeysAreHeld) {
  controller->SetZoomShift(plat::ssCtrl);
  const double distance = Distance();
  EXPECT_FALSE(controller->MouseWheel(0, 120, {10, 10}));
  // The keys must match exactly, so an extra Shift is refused just as a missing Ctrl is, while the
  // middle button's flag below does not count.
  EXPECT_FALSE(controller->MouseWheel(plat::ssShift | plat::ssCtrl, 120, {10, 10}));
  EXPECT_EQ(Distance(), distance);
  EXPECT_TRUE(controller->MouseWheel(plat::ssCtrl | plat::ssMiddle, 120, {10, 10}));
  EXPECT_LT(Distance(), distance);
}

TEST_F(Orbit, PanningCarriesThePointUnderTheCursorAlongWithIt) {
  camera->Rotation()->PutZ(-35.0F);
  const plat::TPoint from{100, 100};
  const plat::TPoint to{160, 31};
  // Only points at the target's depth keep up with the cursor, since nearer ones cross the picture
  // faster. The point is found before the drag, while it still lies under the start.
  const ScenePoint grabbed = Unproject(Centre(from), ProjectWithDepth(TargetPoint()).second);
  const double distance = Distance();
  Drag(plat::mbRight, 0, from, to);
  ExpectNear(Project(grabbed), Centre(to), 0.5);
  EXPECT_NEAR(Distance(), distance, distance * 1e-5);
  ExpectNear(Project(TargetPoint()), ViewCentre(), 1e-3);
}

TEST_F(Orbit, ADollyDragDownTakesTheCameraAwayFourfoldPerViewHeight) {
  const double distance = Distance();
  // The four moves are 62, 62, 62 and 63 pixels long, so their factors must multiply to 4 however
  // the height is divided.
  Drag(plat::mbMiddle, 0, {100, 0}, {100, 249});
  EXPECT_NEAR(Distance(), distance * 4.0, distance * 1e-4);
  Drag(plat::mbMiddle, 0, {100, 249}, {100, 0});
  EXPECT_NEAR(Distance(), distance, distance * 1e-4);
}

TEST_F(Orbit, TheDistanceStaysWithinItsLimitsAndTheClippingPlanesFollowIt) {
  controller->SetMinDistance(0.5F);
  controller->SetMaxDistance(20.0F);
  // More notches than needed: from 2.01 about 14 reach 0.5, and the way out to 20 takes about 36,
  // so the rest push against a limit.
  for (int i = 0; i < 50; ++i) controller->MouseWheel(0, 120, {10, 10});
  EXPECT_NEAR(Distance(), 0.5, 1e-5);
  EXPECT_FLOAT_EQ(camera->ViewNear(), 0.005F);
  EXPECT_FLOAT_EQ(camera->ViewFar(), 50.0F);
  for (int i = 0; i < 100; ++i) controller->MouseWheel(0, -120, {10, 10});
  EXPECT_NEAR(Distance(), 20.0, 1e-4);
  EXPECT_FLOAT_EQ(camera->ViewNear(), 0.2F);
  EXPECT_FLOAT_EQ(camera->ViewFar(), 2000.0F);
  ExpectNear(Project({0, 0, 0}), ViewCentre(), 1e-3);
}

}  // namespace
}  // namespace ogl::testing
