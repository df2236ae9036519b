// TOGLCamera: where the viewer stands, how it is turned and how it projects the scene.
// A view reads it for every frame and listens to it through OnChange.
#pragma once

#include <memory>

#include "OGLClass.h"

namespace ogl {

// How a view applies it (TOGLView::ApplyCamera), for a point p of the scene:
//   clip = Perspective(ViewAngle, aspect, ViewNear, ViewFar) · Rz(Z) · Rx(X) · Ry(Y) · (p - Position)
// - Position is where the eye stands, in scene coordinates; it goes on the model-view matrix
//   as a translation by -Position, so eye coordinates (lights, fog) are scene coordinates
//   moved, never turned.
// - Rotation holds degrees about the axes, applied on the projection matrix in the order
//   Z, X, Y (glRotatef): the scene is first turned by Y about the vertical axis, then by X
//   about the horizontal one, then rolled by Z about the line of sight.
// - So the eye looks along (cos X · sin Y, -sin X, -cos X · cos Y): with zero rotation down
//   -Z with +Y up; a positive Y turns the view to the right (towards +X), a positive X tilts
//   it down, a positive Z rolls the picture counter-clockwise.
// - ViewAngle is the vertical field of view in degrees; the aspect is the view's client width
//   over its height.
class TOGLCamera : public TOGLComponent {
  PLAT_CLASS(TOGLCamera, TOGLComponent)

 public:
  explicit TOGLCamera(plat::TComponent* owner);
  ~TOGLCamera() override;

  [[nodiscard]] TOGLPosition* Position() const { return position_.get(); }
  // Copies any vector into the owned position; its report reaches this camera's listener.
  void SetPosition(const plat::TPersistent* value);
  [[nodiscard]] TOGLRotation* Rotation() const { return rotation_.get(); }
  void SetRotation(const plat::TPersistent* value);
  [[nodiscard]] float ViewNear() const { return viewNear_; }
  // Ignores a value that is not greater than 0.0.
  void SetViewNear(float value);
  [[nodiscard]] float ViewFar() const { return viewFar_; }
  void SetViewFar(float value);
  [[nodiscard]] float ViewAngle() const { return viewAngle_; }
  // Ignores a value outside 0.0 to 180.0 (both included).
  void SetViewAngle(float value);

  // Reports three times: after the position, after the rotation, and at the end.
  void CopyFrom(const plat::TPersistent* source) override;
  void DefineExtraValues(plat::TFiler& filer) override;

 private:
  std::unique_ptr<TOGLPosition> position_;
  std::unique_ptr<TOGLRotation> rotation_;
  float viewNear_ = 0.1F;
  float viewFar_ = 10.0F;
  float viewAngle_ = 45.0F;
};

// Registers the camera, the camera controller and the property classes with the class
// registry, so that a description can name them. Call it before reading a description;
// calling it again is harmless.
void RegisterComponentClasses();

}  // namespace ogl
