// TOGLCamera: where the viewer stands, how it is turned and how it projects the scene.
// A view reads it for every frame and listens to it through OnChange.
#pragma once

#include <array>
#include <memory>

#include "OGLClass.h"

namespace ogl {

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

  // The projection that a view's frame loads for this camera at `aspect` (width / height),
  // with the camera's turn, which the frame puts on the projection too; and the viewing
  // transform, minus the position. 4 x 4, column-major, for shaders.
  [[nodiscard]] std::array<float, 16> ProjectionMatrix(float aspect) const;
  [[nodiscard]] std::array<float, 16> ViewMatrix() const;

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

// Registers the camera and the property classes with the class registry, so that a
// description can name them. Call it before reading a description; calling it again is
// harmless.
void RegisterComponentClasses();

}  // namespace ogl
