// TOGLCamera: its persisted properties, range-checked setters, copy, followers and extra
// values.
#include "OGLCam.h"

#include <algorithm>

#include "platform/Filer.h"

namespace ogl {

// Declares the camera's persisted properties and keeps its state consistent. Position and rotation
// are owned objects whose change events are bound to the camera, while the three projection values
// are plain fields that report through Changed(). The setters turn away unchanged or out-of-range
// values; copying and the extra values work on the fields directly. The classes have to be
// registered before a description names them.
const plat::ClassInfo& TOGLCamera::StaticClass() {
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::ObjectProperty<&TOGLCamera::Position>("Position"),
      plat::ObjectProperty<&TOGLCamera::Rotation>("Rotation"),
      plat::SingleProperty<&TOGLCamera::ViewNear, &TOGLCamera::SetViewNear>("ViewNear"),
      plat::SingleProperty<&TOGLCamera::ViewFar, &TOGLCamera::SetViewFar>("ViewFar"),
      plat::SingleProperty<&TOGLCamera::ViewAngle, &TOGLCamera::SetViewAngle>("ViewAngle"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TOGLCamera>("TOGLCamera", kProperties);
  return info;
}

TOGLCamera::TOGLCamera(plat::TComponent* owner) : TOGLComponent(owner), position_(std::make_unique<TOGLPosition>()) {
  // Through the virtual setters, before anyone listens.
  position_->PutX(0.0F);
  position_->PutY(0.2F);
  position_->PutZ(2.0F);
  // Bound after the starting values are in, so those three writes do not reach PropertyChanged.
  position_->SetOnChange(plat::TNotifyEvent::Bind<&TOGLCamera::PropertyChanged>(this));
  rotation_ = std::make_unique<TOGLRotation>();
  rotation_->SetOnChange(plat::TNotifyEvent::Bind<&TOGLCamera::PropertyChanged>(this));
}

TOGLCamera::~TOGLCamera() {
  // Position first, then rotation, before the base component goes.
  position_.reset();
  // Left to the members' own destruction, the order would be reversed, rotation first.
  rotation_.reset();
}

void TOGLCamera::SetPosition(const plat::TPersistent* value) { position_->CopyFrom(value); }

void TOGLCamera::SetRotation(const plat::TPersistent* value) { rotation_->CopyFrom(value); }

void TOGLCamera::SetViewNear(float value) {
  // The negated comparison turns NaN away as well as zero and negative distances.
  if (!SinglesDiffer(value, viewNear_) || !(value > 0.0F)) return;
  viewNear_ = value;
  Changed();
}

void TOGLCamera::SetViewFar(float value) {
  // With ViewFar equal to ViewNear, Perspective in OGLCamMatrices.cpp falls back to the identity
  // matrix.
  if (!SinglesDiffer(value, viewFar_)) return;
  viewFar_ = value;
  Changed();
}

void TOGLCamera::SetViewAngle(float value) {
  if (!SinglesDiffer(value, viewAngle_) || !(value >= 0.0F && value <= 180.0F)) return;
  viewAngle_ = value;
  Changed();
}

void TOGLCamera::CopyFrom(const plat::TPersistent* source) {
  const auto* camera = dynamic_cast<const TOGLCamera*>(source);
  if (camera == nullptr) return;
  // During this report and the next, a listener still reads the old ViewNear, ViewFar and
  // ViewAngle.
  position_->CopyFrom(camera->position_.get());
  rotation_->CopyFrom(camera->rotation_.get());
  // A copy takes the values as they are, without the setters' range tests.
  viewNear_ = camera->viewNear_;
  viewFar_ = camera->viewFar_;
  viewAngle_ = camera->viewAngle_;
  Changed();
}

void TOGLCamera::AddFollower(plat::TNotifyEvent listener) {
  if (!listener.Assigned() || std::find(followers_.begin(), followers_.end(), listener) != followers_.end()) return;
  followers_.push_back(listener);
}

void TOGLCamera::RemoveFollower(plat::TNotifyEvent listener) { std::erase(followers_, listener); }

bool TOGLCamera::Tells(plat::TNotifyEvent listener) const {
  return listener.Assigned() &&
         (listener == OnChange() || std::find(followers_.begin(), followers_.end(), listener) != followers_.end());
}

// By index: a follower may leave while it is told.
void TOGLCamera::Changed() {
  Inherited::Changed();
  for (std::size_t i = 0; i < followers_.size(); ++i) {
    const plat::TNotifyEvent follower = followers_[i];
    if (follower != OnChange()) follower(this);
  }
}

void TOGLCamera::Notification(plat::TComponent* component, plat::TOperation operation) {
  Inherited::Notification(component, operation);
  if (operation != plat::TOperation::opRemove) return;
  std::erase_if(followers_, [component](const plat::TNotifyEvent& f) { return f.Target() == component; });
}

void TOGLCamera::DefineExtraValues(plat::TFiler& filer) {
  Inherited::DefineExtraValues(filer);
  plat::DefineSingle(filer, "ViewNear", viewNear_);
  plat::DefineSingle(filer, "ViewFar", viewFar_);
  // An angle of 0 is valid; if it were left out as a zero, a new camera would keep its 45 degrees.
  plat::DefineSingle(filer, "ViewAngle", viewAngle_);
}

}  // namespace ogl
