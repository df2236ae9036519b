// TOGLView's ray under a client point: the camera's turn and lens undone through the orbit
// geometry, which follows the frame's ApplyCamera.
#include <cmath>

#include "OGLView.h"

namespace ogl {

std::optional<pick::Ray> TOGLView::RayAt(double x, double y) const {
  if (camera_ == nullptr || ClientWidth() <= 0 || ClientHeight() <= 0) return std::nullopt;
  const float angle = camera_->ViewAngle();
  // Where gluPerspective changes nothing, or squeezes the whole scene into the centre.
  if (angle <= 0.0F || angle >= 180.0F || camera_->ViewNear() == camera_->ViewFar()) return std::nullopt;
  const TOGLVector& turn = *camera_->Rotation();
  const orbit::EyeAxes axes = orbit::AxesOf(turn.Y(), turn.X(), turn.Z());
  // Its component along the line of sight is 1, so the near plane lies ViewNear along it.
  const pick::Vec3 through = orbit::RayThroughPoint(axes, {angle, ClientWidth(), ClientHeight()}, x, y);
  const TOGLVector& position = *camera_->Position();
  const pick::Vec3 eye{position.X(), position.Y(), position.Z()};
  return pick::Ray{eye + through * camera_->ViewNear(), through * (1.0 / orbit::Length(through))};
}

}  // namespace ogl
