// TOGLCamera: where the viewer stands, how it is turned and how it projects the scene.
// A view reads it for every frame and listens to it through OnChange.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "OGLClass.h"
#include "platform/Export.h"

namespace ogl {

// A view draws a scene only while it has a camera (TOGLView::SetCamera); without one it
// clears to its background colour and never calls its OnPaint.
//
// Defaults: Position (0, 0.2, 2), Rotation (0, 0, 0), ViewNear 0.1, ViewFar 10.0,
// ViewAngle 45.0 degrees.
//
// What the view does with the camera at the start of every frame, in this order:
// - the viewport is the view's client area;
// - the projection matrix is gluPerspective(ViewAngle, width / height, ViewNear, ViewFar);
// - the model-view matrix is a translation by minus the position, (-X, -Y, -Z);
// - the rotation goes onto the projection matrix, after the perspective: glRotatef by
//   Rotation.Z about the Z axis, then by Rotation.X about X, then by Rotation.Y about Y.
// A vertex v drawn in OnPaint therefore lands at P * Rz * Rx * Ry * T(-position) * M * v,
// where M is what OnPaint itself multiplies onto the model-view matrix. The angles are in
// degrees and turn the scene in glRotatef's sense (counter-clockwise looking down the axis
// towards the origin): a positive Rotation.X tips the view downwards. Eye coordinates,
// where lights and fog are computed, are world coordinates moved by minus the position and
// not turned.
//
// The eye therefore looks along (cos X * sin Y, -sin X, -cos X * cos Y): with zero rotation
// down -Z with +Y up; a positive Y turns the view to the right (towards +X), a positive X
// tilts it down, a positive Z rolls the picture counter-clockwise. ViewAngle is the
// vertical field of view; the aspect is the view's client width over its height.
class OGLSCENE_API TOGLCamera : public TOGLComponent {
  PLAT_CLASS(TOGLCamera, TOGLComponent)

 public:
  // A camera at the defaults above, owned by `owner`.
  explicit TOGLCamera(plat::TComponent* owner);
  ~TOGLCamera() override;

  // Where the viewer stands; changed in place (Position()->Set(x, y, z)).
  [[nodiscard]] TOGLPosition* Position() const { return position_.get(); }
  // Copies any vector into the owned position; its report reaches this camera's listener.
  void SetPosition(const plat::TPersistent* value);
  // The angles about X, Y and Z in degrees; changed in place. SetRotation copies any vector in.
  // @{
  [[nodiscard]] TOGLRotation* Rotation() const { return rotation_.get(); }
  void SetRotation(const plat::TPersistent* value);
  // @}
  // The distance of the near clipping plane.
  [[nodiscard]] float ViewNear() const { return viewNear_; }
  // Ignores a value that is not greater than 0.0.
  void SetViewNear(float value);
  // The distance of the far clipping plane; any value is taken.
  // @{
  [[nodiscard]] float ViewFar() const { return viewFar_; }
  void SetViewFar(float value);
  // @}
  // The vertical field of view, in degrees.
  [[nodiscard]] float ViewAngle() const { return viewAngle_; }
  // Ignores a value outside 0.0 to 180.0 (both included).
  void SetViewAngle(float value);

  // The projection that a view's frame loads for this camera at `aspect` (width / height),
  // with the camera's turn, which the frame puts on the projection too; and the viewing
  // transform, minus the position. 4 x 4, column-major, for shaders.
  // @{
  [[nodiscard]] std::array<float, 16> ProjectionMatrix(float aspect) const;
  [[nodiscard]] std::array<float, 16> ViewMatrix() const;
  // @}

  // Listeners beside OnChange, told of every change after it: any number of views can show
  // this camera and repaint (TOGLView::FollowCamera). A listener is told once, also when it
  // is OnChange as well, and joins once however often it is added. One that is a component
  // should call FreeNotification on this camera, so that it is dropped when it is destroyed.
  // @{
  void AddFollower(plat::TNotifyEvent listener);
  void RemoveFollower(plat::TNotifyEvent listener);
  // @}
  // Whether `listener` hears this camera's changes, as OnChange or as a follower.
  [[nodiscard]] bool Tells(plat::TNotifyEvent listener) const;
  // Tells OnChange, then the followers.
  void Changed() override;

  // Reports three times: after the position, after the rotation, and at the end.
  void CopyFrom(const plat::TPersistent* source) override;
  // Defines ViewNear, ViewFar and ViewAngle as extra values of a description as well.
  void DefineExtraValues(plat::TFiler& filer) override;

 protected:
  // Drops the followers that belong to the component being removed.
  void Notification(plat::TComponent* component, plat::TOperation operation) override;

 private:
  std::unique_ptr<TOGLPosition> position_;
  std::unique_ptr<TOGLRotation> rotation_;
  float viewNear_ = 0.1F;
  float viewFar_ = 10.0F;
  float viewAngle_ = 45.0F;
  std::vector<plat::TNotifyEvent> followers_;
};

}  // namespace ogl
