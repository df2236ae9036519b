// TOGLCameraController: its persisted settings, its link to a camera with its lifetime, and
// the way it moves the camera: at once, or gliding on its timer. The view's side is in
// OGLCameraControllerView.cpp.
#include "OGLCameraController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Filer.h"

namespace ogl {
namespace {

// ViewNear and ViewFar as parts of the distance to the target.
constexpr double kNearPerDistance = 0.01;
// Near and far thus keep a fixed ratio of 1 to 10,000: at distance 5 they are 0.05 and 500.
constexpr double kFarPerDistance = 100.0;

// The camera's position, rotation, ViewNear and ViewFar.
using CameraValues = std::array<float, 8>;

// The order matters: WriteCamera compares elements 0 to 2 as the position and 3 to 5 as the
// rotation, and CameraMovedByOthers stops after the yaw at index 4.
CameraValues ValuesOf(const TOGLCamera& camera) {
  const TOGLVector& p = *camera.Position();
  const TOGLVector& r = *camera.Rotation();
  return {p.X(), p.Y(), p.Z(), r.X(), r.Y(), r.Z(), camera.ViewNear(), camera.ViewFar()};
}

orbit::Vec3 ToVec3(const TOGLVector& v) { return {v.X(), v.Y(), v.Z()}; }

// Angles in degrees closer than a single-precision camera can tell apart at any useful scale.
bool SameAngle(double a, double b) { return std::abs(std::remainder(a - b, 360.0)) < 1e-3; }

void Put(TOGLVector& v, const float (&values)[3]) {
  v.PutX(values[0]);
  v.PutY(values[1]);
  v.PutZ(values[2]);
}

}  // namespace

const plat::ClassInfo& TOGLCameraController::StaticClass() {
  using C = TOGLCameraController;
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::ReferenceProperty<&C::View, &C::SetView>("View"),
      plat::ReferenceProperty<&C::Camera, &C::SetCamera>("Camera"),
      plat::ObjectProperty<&C::Target>("Target"),
      plat::EnumProperty<&C::RotateButton, &C::SetRotateButton>("RotateButton", kMouseButtonType, plat::mbLeft),
      plat::SetProperty<&C::RotateShift, &C::SetRotateShift>("RotateShift", kShiftStateType, 0),
      plat::EnumProperty<&C::PanButton, &C::SetPanButton>("PanButton", kMouseButtonType, plat::mbRight),
      plat::SetProperty<&C::PanShift, &C::SetPanShift>("PanShift", kShiftStateType, 0),
      plat::EnumProperty<&C::ZoomButton, &C::SetZoomButton>("ZoomButton", kMouseButtonType, plat::mbMiddle),
      plat::SetProperty<&C::ZoomShift, &C::SetZoomShift>("ZoomShift", kShiftStateType, 0),
      plat::BooleanProperty<&C::ZoomToCursor, &C::SetZoomToCursor>("ZoomToCursor", false),
      plat::BooleanProperty<&C::PickPivot, &C::SetPickPivot>("PickPivot", false),
      plat::SingleProperty<&C::MinDistance, &C::SetMinDistance>("MinDistance"),
      plat::SingleProperty<&C::MaxDistance, &C::SetMaxDistance>("MaxDistance"),
      plat::SingleProperty<&C::MinPitch, &C::SetMinPitch>("MinPitch"),
      plat::SingleProperty<&C::MaxPitch, &C::SetMaxPitch>("MaxPitch"),
      plat::SingleProperty<&C::Damping, &C::SetDamping>("Damping"),
      plat::IntegerProperty<&C::DampingInterval, &C::SetDampingInterval>("DampingInterval", 10),
      plat::EventProperty<&TOGLComponent::OnChange, &TOGLComponent::SetOnChange>("OnChange"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<C>("TOGLCameraController", kProperties);
  return info;
}

TOGLCameraController::TOGLCameraController(plat::TComponent* owner)
    : TOGLComponent(owner), target_(std::make_unique<TOGLPosition>()), timer_(std::make_unique<plat::TTimer>(nullptr)) {
  target_->SetOnChange(plat::TNotifyEvent::Bind<&TOGLCameraController::TargetChanged>(this));
  // The timer's enabled state doubles as the glide flag that Moving() reads. SetGoal switches it
  // on; arriving, jumping or losing the camera switches it off.
  timer_->SetEnabled(false);
  timer_->SetInterval(static_cast<unsigned>(dampingInterval_));
  timer_->SetOnTimer(plat::TNotifyEvent::Bind<&TOGLCameraController::DampingTick>(this));
}

// The view holds a listener that is a member of this object, so it has to be taken off before the
// members go.
TOGLCameraController::~TOGLCameraController() { LeaveView(); }

// --- Settings -----------------------------------------------------------------------------

template <class T>
void TOGLCameraController::Update(T& field, T value) {
  // An equal value returns early, so OnChange is not raised for a setting that stays as it was.
  if (field == value) return;
  field = value;
  Changed();
}

void TOGLCameraController::SetCamera(TOGLCamera* camera) {
  if (camera == camera_) return;
  if (camera_ != nullptr) RemoveFreeNotification(camera_);
  camera_ = camera;
  // A drag or a glide under way belongs to the previous camera's pose and must not carry over to
  // the new one.
  gesture_ = Gesture::none;
  timer_->SetEnabled(false);
  if (camera != nullptr) FreeNotification(camera);
  // While a description is being read, the target and limits may still be to come, so Loaded()
  // takes the camera instead.
  if (!IsLoading()) TakeCamera();
  Changed();
}

void TOGLCameraController::SetTarget(const plat::TPersistent* value) { target_->CopyFrom(value); }

void TOGLCameraController::SetRotateButton(plat::TMouseButton value) { Update(rotateButton_, value); }
void TOGLCameraController::SetRotateShift(plat::TShiftState value) { Update(rotateShift_, value & kModifierKeys); }
void TOGLCameraController::SetPanButton(plat::TMouseButton value) { Update(panButton_, value); }
void TOGLCameraController::SetPanShift(plat::TShiftState value) { Update(panShift_, value & kModifierKeys); }
void TOGLCameraController::SetZoomButton(plat::TMouseButton value) { Update(zoomButton_, value); }
void TOGLCameraController::SetZoomShift(plat::TShiftState value) { Update(zoomShift_, value & kModifierKeys); }
void TOGLCameraController::SetZoomToCursor(bool value) { Update(zoomToCursor_, value); }
void TOGLCameraController::SetPickPivot(bool value) { Update(pickPivot_, value); }

void TOGLCameraController::SetMinDistance(float value) {
  if (!(value > 0.0F) || !SinglesDiffer(value, minDistance_)) return;
  minDistance_ = value;
  // Keeps minimum <= maximum, which std::clamp in Clamped requires. With a maximum of 1000, a
  // minimum of 2000 makes both 2000. The camera itself does not move until a pose is next clamped.
  maxDistance_ = std::max(maxDistance_, value);
  Changed();
}

void TOGLCameraController::SetMaxDistance(float value) {
  if (!(value > 0.0F) || !SinglesDiffer(value, maxDistance_)) return;
  maxDistance_ = value;
  minDistance_ = std::min(minDistance_, value);
  Changed();
}

void TOGLCameraController::SetMinPitch(float value) {
  // NaN fails both comparisons and is ignored like any angle outside the range.
  if (!(value >= -90.0F && value <= 90.0F) || !SinglesDiffer(value, minPitch_)) return;
  minPitch_ = value;
  maxPitch_ = std::max(maxPitch_, value);
  Changed();
}

void TOGLCameraController::SetMaxPitch(float value) {
  if (!(value >= -90.0F && value <= 90.0F) || !SinglesDiffer(value, maxPitch_)) return;
  maxPitch_ = value;
  // With a minimum of -90 nothing follows, but a maximum of 10 under a minimum of 30 pulls the
  // minimum down to 10.
  minPitch_ = std::min(minPitch_, value);
  Changed();
}

void TOGLCameraController::SetDamping(float value) {
  if (!(value >= 0.0F) || !SinglesDiffer(value, damping_)) return;
  damping_ = value;
  // Without a glide, a camera on its way arrives at once.
  if (value == 0.0F && Moving()) JumpTo(goal_);
  // Reports the setting itself; if the jump above moved the camera, OnChange has already been
  // raised once for that.
  Changed();
}

void TOGLCameraController::SetDampingInterval(int value) {
  if (value <= 0) return;
  Update(dampingInterval_, value);
  // DampingTick computes its step from dampingInterval_ instead of measuring time, so the field
  // and the timer's interval have to agree.
  timer_->SetInterval(static_cast<unsigned>(value));
}

void TOGLCameraController::DefineExtraValues(plat::TFiler& filer) {
  Inherited::DefineExtraValues(filer);
  // The limits are written even when zero, which the property table leaves out.
  plat::DefineSingle(filer, "MinDistance", minDistance_);
  plat::DefineSingle(filer, "MaxDistance", maxDistance_);
  plat::DefineSingle(filer, "MinPitch", minPitch_);
  // A MaxPitch of 0, for example, would otherwise come back as its initial 90.
  plat::DefineSingle(filer, "MaxPitch", maxPitch_);
}

// --- Lifetime -----------------------------------------------------------------------------

void TOGLCameraController::Loaded() {
  Inherited::Loaded();
  TakeCamera();
}

void TOGLCameraController::Notification(plat::TComponent* component, plat::TOperation operation) {
  Inherited::Notification(component, operation);
  if (operation != plat::TOperation::opRemove) return;
  if (component == camera_) {
    // Only the reference, the drag and the glide are dropped; nothing is written to a camera that
    // is being destroyed.
    camera_ = nullptr;
    gesture_ = Gesture::none;
    timer_->SetEnabled(false);
  }
}

// --- Moving the camera --------------------------------------------------------------------

void TOGLCameraController::TakeCamera() {
  if (camera_ == nullptr) return;
  AimAtTarget();
  // Saved after aiming, so that Reset returns to a pose that faces the target within the limits.
  // This replaces a pose kept by an earlier SaveState.
  saved_ = current_;
}

// Turns the camera, where it stands, to the target; the way ahead is dropped. A camera that
// already looks at the target keeps its values to the bit, so that a description read back
// with a controller in it writes the same text again.
void TOGLCameraController::AimAtTarget() {
  const TOGLRotation& rotation = *camera_->Rotation();
  const orbit::Pose seen =
      orbit::PoseLookingAt(ToVec3(*camera_->Position()), ToVec3(*target_), rotation.Y(), rotation.X());
  orbit::Pose pose = Clamped(seen);
  // Moves the camera if the limits altered the pose or its angles miss the target. Whole turns do
  // not count: a yaw of 370 passes for 10.
  if (pose != seen || !SameAngle(pose.yaw, rotation.Y()) || !SameAngle(pose.pitch, rotation.X())) {
    JumpTo(pose);
    return;
  }
  // The camera's own angles replace the computed ones, which may differ by rounding or whole
  // turns; otherwise the next write would alter them.
  pose.yaw = rotation.Y();
  pose.pitch = rotation.X();
  current_ = pose;
  goal_ = pose;
  timer_->SetEnabled(false);
  // Marks these values as known, so that the next check does not take them for someone else's
  // move.
  written_ = ValuesOf(*camera_);
}

void TOGLCameraController::FollowOutsideChange() {
  if (camera_ != nullptr && CameraMovedByOthers()) AimAtTarget();
}

// The roll, ViewNear and ViewFar are not the controller's to keep.
bool TOGLCameraController::CameraMovedByOthers() const {
  const CameraValues now = ValuesOf(*camera_);
  // Exact comparison works because written_ is read back from the camera after each write, not
  // taken from the computed doubles.
  return !std::equal(now.begin(), now.begin() + 5, written_.begin());
}

// Callers of JumpTo clamp beforehand, since JumpTo takes its pose as given; SetGoal clamps for
// itself.
orbit::Pose TOGLCameraController::Clamped(orbit::Pose pose) const {
  pose.distance = std::clamp(pose.distance, static_cast<double>(minDistance_), static_cast<double>(maxDistance_));
  pose.pitch = std::clamp(pose.pitch, static_cast<double>(minPitch_), static_cast<double>(maxPitch_));
  return pose;
}

void TOGLCameraController::SetGoal(const orbit::Pose& goal) {
  goal_ = Clamped(goal);
  if (damping_ > 0.0F) {
    // Only the goal changes here; the camera starts moving at the next tick. A new goal during a
    // glide simply redirects it.
    timer_->SetEnabled(true);
    return;
  }
  current_ = goal_;
  if (WriteCamera()) Changed();
}

void TOGLCameraController::JumpTo(const orbit::Pose& pose) {
  current_ = pose;
  goal_ = pose;
  // Stopped before the write, so that a listener hearing of the move already finds Moving() false.
  timer_->SetEnabled(false);
  if (WriteCamera()) Changed();
}

void TOGLCameraController::DampingTick(plat::TObject* /*sender*/) {
  if (camera_ == nullptr) return;
  // Someone else's move ends the glide: the camera is aimed from its new place instead of being
  // pulled back onto the old path.
  if (CameraMovedByOthers()) {
    AimAtTarget();
    return;
  }
  const double seconds = dampingInterval_ / 1000.0;
  // The share of the remaining way to cover in this tick. With Damping 0.1 and 10 ms it is 1 -
  // exp(-0.1), about 0.095; two such ticks leave exp(-0.2), as much as one of 20 ms. Damping is
  // above 0 here, because setting it to 0 ends a glide.
  current_ = orbit::Approach(current_, goal_, 1.0 - std::exp(-seconds / damping_));
  if (orbit::CloseEnough(current_, goal_)) {
    // The shrinking steps would only come ever closer, so the last bit is closed exactly and the
    // timer can stop.
    current_ = goal_;
    timer_->SetEnabled(false);
  }
  if (WriteCamera()) Changed();
}

bool TOGLCameraController::Moving() const { return timer_->Enabled(); }

// Whole turns go from both ends of the way, so that the yaw stays small.
void TOGLCameraController::DropWholeTurns() {
  // Takes the same amount from both, so the way left and its direction stay: 370 heading for 400
  // becomes 10 heading for 40. The current yaw ends up within -180 to 180.
  const double turns = std::round(current_.yaw / 360.0) * 360.0;
  current_.yaw -= turns;
  goal_.yaw -= turns;
}

// Writes the current pose through the camera's setters, each only when its value changes;
// answers whether any did.
bool TOGLCameraController::WriteCamera() {
  if (camera_ == nullptr) return false;
  DropWholeTurns();
  const orbit::Vec3 eye = orbit::EyePosition(current_);
  const float eye3[] = {static_cast<float>(eye.x), static_cast<float>(eye.y), static_cast<float>(eye.z)};
  const float turn3[] = {static_cast<float>(current_.pitch), static_cast<float>(current_.yaw),
                         camera_->Rotation()->Z()};
  TOGLPosition position;
  Put(position, eye3);
  TOGLRotation rotation;
  Put(rotation, turn3);
  const CameraValues before = ValuesOf(*camera_);
  if (!std::equal(before.begin(), before.begin() + 3, &eye3[0])) camera_->SetPosition(&position);
  if (!std::equal(before.begin() + 3, before.begin() + 6, &turn3[0])) camera_->SetRotation(&rotation);
  camera_->SetViewNear(static_cast<float>(current_.distance * kNearPerDistance));
  camera_->SetViewFar(static_cast<float>(current_.distance * kFarPerDistance));
  written_ = ValuesOf(*camera_);
  writing_ = true;
  Put(*target_, {static_cast<float>(current_.target.x), static_cast<float>(current_.target.y),
                 static_cast<float>(current_.target.z)});
  writing_ = false;
  if (written_ == before) return false;
  RedrawView();
  return true;
}

// The camera tells the view bound to it last and those that follow it; the view that the
// person is moving the camera in repaints in any case. One without a window yet paints when
// it gets one.
void TOGLCameraController::RedrawView() {
  if (view_ == nullptr || !view_->HandleAllocated()) return;
  if (!camera_->Tells(plat::TNotifyEvent::Bind<&TOGLView::PropertyChanged>(view_))) view_->Redraw();
}

// A target set from outside: the camera turns to it, from where it stands.
void TOGLCameraController::TargetChanged(plat::TObject* /*sender*/) {
  if (writing_) return;
  // While loading, or without a camera, the new target is just kept, and TakeCamera aims at it
  // later.
  if (!IsLoading() && camera_ != nullptr) AimAtTarget();
  Changed();
}

// --- Poses for the caller -----------------------------------------------------------------

void TOGLCameraController::SaveState() { saved_ = goal_; }

void TOGLCameraController::Reset() {
  if (camera_ == nullptr) return;
  // Clamped again, because the limits may have been narrowed since the pose was saved.
  JumpTo(Clamped(saved_));
}

void TOGLCameraController::FitToBounds(const TOGLVector& min, const TOGLVector& max) {
  pick::Box box;
  box.Add(ToVec3(min));
  box.Add(ToVec3(max));
  FitToBounds(box);
}

void TOGLCameraController::FitToBounds(const pick::Box& bounds) {
  if (camera_ == nullptr || bounds.Empty()) return;
  FollowOutsideChange();
  const orbit::Vec3 low = bounds.min;
  const orbit::Vec3 high = bounds.max;
  const double radius = orbit::Length(high - low) * 0.5;
  const orbit::Lens lens = view_ != nullptr ? LensOfView() : orbit::Lens{camera_->ViewAngle(), 1, 1};
  // The narrower of the two half-angles of the view decides.
  const double halfTangent = lens.HalfHeightAtUnitDepth() * std::min(1.0, lens.Aspect());
  orbit::Pose pose = goal_;
  pose.target = (low + high) * 0.5;
  pose.distance = radius / std::sin(std::atan(halfTangent));
  JumpTo(Clamped(pose));
}

}  // namespace ogl
