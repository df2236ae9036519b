// TOGLCameraController's input: which drag a press starts, how pixels, wheel notches and
// keys become turns, pans and dollies of the pose the camera is going to.
#include <algorithm>
#include <cmath>

#include "OGLCameraController.h"
#include "platform/VirtualKeys.h"

namespace ogl {
namespace {

// A drag over the whole height of the view turns the camera once around, as the orbit
// controls that most people know do.
constexpr double kDegreesPerViewHeight = 360.0;
// A dolly drag down over the whole height of the view takes the camera four times as far.
constexpr double kDollyPerViewHeight = 4.0;
// One wheel notch away from the user brings the camera this much closer.
constexpr double kDollyPerNotch = 0.9;
constexpr double kWheelDeltaPerNotch = 120.0;
constexpr double kKeyTurnDegrees = 5.0;
constexpr double kKeyPanPerViewHeight = 0.05;

}  // namespace

bool TOGLCameraController::CanMove() const { return view_ != nullptr && camera_ != nullptr; }

TOGLCameraController::Gesture TOGLCameraController::GestureFor(plat::TMouseButton button,
                                                               plat::TShiftState shift) const {
  const plat::TShiftState keys = shift & kModifierKeys;
  if (button == rotateButton_ && keys == rotateShift_) return Gesture::rotate;
  if (button == panButton_ && keys == panShift_) return Gesture::pan;
  if (button == zoomButton_ && keys == zoomShift_) return Gesture::zoom;
  return Gesture::none;
}

orbit::Lens TOGLCameraController::LensOfView() const {
  return {camera_->ViewAngle(), std::max(1, view_->ClientWidth()), std::max(1, view_->ClientHeight())};
}

orbit::EyeAxes TOGLCameraController::GoalAxes() const {
  return orbit::AxesOf(goal_.yaw, goal_.pitch, camera_->Rotation()->Z());
}

void TOGLCameraController::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  if (!CanMove() || gesture_ != Gesture::none) return;
  for (TPressTaker* taker : pressTakers_) {
    if (taker->TakePress(button, shift, x, y)) return;
  }
  gesture_ = GestureFor(button, shift);
  if (gesture_ == Gesture::none) return;
  FollowOutsideChange();
  gestureButton_ = button;
  last_ = {x, y};
  anchor_ = last_;
  pivot_.reset();
  if (gesture_ == Gesture::rotate && pickPivot_) pivot_ = view_->PointAt(x + 0.5, y + 0.5);
}

void TOGLCameraController::MouseMove(plat::TShiftState /*shift*/, int x, int y) {
  if (!CanMove() || gesture_ == Gesture::none) return;
  Drag(x - last_.X, y - last_.Y);
  last_ = {x, y};
}

void TOGLCameraController::MouseUp(plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  if (gesture_ == Gesture::none || button != gestureButton_) return;
  MouseMove(shift, x, y);
  gesture_ = Gesture::none;
}

bool TOGLCameraController::MouseWheel(plat::TShiftState shift, int wheelDelta, plat::TPoint position) {
  if (!CanMove() || (shift & kModifierKeys) != zoomShift_) return false;
  const double factor = std::pow(kDollyPerNotch, wheelDelta / kWheelDeltaPerNotch);
  const std::optional<orbit::Vec3> picked =
      pickPivot_ ? view_->PointAt(position.X + 0.5, position.Y + 0.5) : std::nullopt;
  if (picked) {
    DollyTo(factor, *picked);
  } else {
    Dolly(factor, zoomToCursor_ ? &position : nullptr);
  }
  return true;
}

void TOGLCameraController::KeyDown(unsigned short& key, plat::TShiftState shift) {
  if (!CanMove() || (shift & (plat::ssCtrl | plat::ssAlt)) != 0) return;
  const bool pan = (shift & plat::ssShift) != 0;
  const double step = pan ? kKeyPanPerViewHeight * LensOfView().height : kKeyTurnDegrees;
  const auto nudge = [&](double right, double down) {
    pan ? Pan(right * step, down * step) : Rotate(right * step, down * step);
  };
  switch (key) {
    case plat::VK_LEFT:
      nudge(-1, 0);
      break;
    case plat::VK_RIGHT:
      nudge(1, 0);
      break;
    case plat::VK_UP:
      nudge(0, -1);
      break;
    case plat::VK_DOWN:
      nudge(0, 1);
      break;
    case plat::VK_ADD:
    case plat::VK_OEM_PLUS:
      Dolly(kDollyPerNotch, nullptr);
      break;
    case plat::VK_SUBTRACT:
    case plat::VK_OEM_MINUS:
      Dolly(1.0 / kDollyPerNotch, nullptr);
      break;
    case plat::VK_HOME:
      Reset();
      break;
    default:
      return;
  }
  key = 0;
}

void TOGLCameraController::TurnTo(float yaw, float pitch) {
  if (camera_ == nullptr) return;
  FollowOutsideChange();
  orbit::Pose goal = goal_;
  goal.yaw += std::remainder(yaw - goal_.yaw, 360.0);
  goal.pitch = pitch;
  SetGoal(goal);
}

void TOGLCameraController::AddPressTaker(TPressTaker& taker) {
  if (std::find(pressTakers_.begin(), pressTakers_.end(), &taker) == pressTakers_.end()) pressTakers_.push_back(&taker);
}

void TOGLCameraController::RemovePressTaker(TPressTaker& taker) { std::erase(pressTakers_, &taker); }

void TOGLCameraController::Turn(float yaw, float pitch) {
  if (camera_ == nullptr) return;
  Rotate(yaw, pitch);
}

void TOGLCameraController::Drag(int dx, int dy) {
  const double height = LensOfView().height;
  switch (gesture_) {
    case Gesture::rotate:
      Rotate(dx * kDegreesPerViewHeight / height, dy * kDegreesPerViewHeight / height);
      break;
    case Gesture::pan:
      Pan(dx, dy);
      break;
    case Gesture::zoom:
      Dolly(std::pow(kDollyPerViewHeight, dy / height), zoomToCursor_ ? &anchor_ : nullptr);
      break;
    case Gesture::none:
      break;
  }
}

// Each move starts from where the camera is: one that someone else moved is first turned to
// the target again. A drag to the right turns the view to the right about the target (the
// camera goes left round it); a drag down raises the camera.
void TOGLCameraController::Rotate(double yaw, double pitch) {
  FollowOutsideChange();
  orbit::Pose goal = goal_;
  goal.yaw += yaw;
  goal.pitch += pitch;
  // During a rotating drag that picked a point, about that point.
  if (pivot_ && gesture_ == Gesture::rotate) goal = orbit::TurnAbout(goal_, Clamped(goal), *pivot_);
  SetGoal(goal);
}

// The point at the target's depth under the cursor follows the cursor.
void TOGLCameraController::Pan(double dx, double dy) {
  FollowOutsideChange();
  const orbit::Lens lens = LensOfView();
  const orbit::EyeAxes axes = GoalAxes();
  const double perPixel = 2.0 * goal_.distance * lens.HalfHeightAtUnitDepth() / lens.height;
  orbit::Pose goal = goal_;
  goal.target = goal.target + (axes.up * dy - axes.right * dx) * perPixel;
  SetGoal(goal);
}

// Multiplies the distance by `factor` within the limits, towards the target or, with a
// cursor, along the ray under it.
void TOGLCameraController::Dolly(double factor, const plat::TPoint* cursor) {
  FollowOutsideChange();
  const double distance = Clamped({goal_.target, goal_.distance * factor, goal_.yaw, goal_.pitch}).distance;
  if (cursor == nullptr) {
    orbit::Pose goal = goal_;
    goal.distance = distance;
    SetGoal(goal);
    return;
  }
  SetGoal(orbit::DollyAlong(goal_, orbit::RayThroughPixel(GoalAxes(), LensOfView(), cursor->X, cursor->Y), distance));
}

// The picture stays as it is with the target moved to the point's depth; then the camera
// moves along the line through the point, which stays under the cursor.
void TOGLCameraController::DollyTo(double factor, const orbit::Vec3& point) {
  FollowOutsideChange();
  const orbit::Vec3 eye = orbit::EyePosition(goal_);
  const orbit::Vec3 forward = orbit::AxesOf(goal_.yaw, goal_.pitch, 0.0).forward;
  const double depth = orbit::Dot(point - eye, forward);
  if (!(depth > 0.0)) {
    Dolly(factor, nullptr);
    return;
  }
  orbit::Pose rebased = goal_;
  rebased.target = eye + forward * depth;
  rebased.distance = depth;
  const double distance = Clamped({rebased.target, depth * factor, goal_.yaw, goal_.pitch}).distance;
  SetGoal(orbit::DollyAlong(rebased, (point - eye) * (1.0 / depth), distance));
}

}  // namespace ogl
