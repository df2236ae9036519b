// TOGLView's ray under a client point and the world point drawn there: the camera's turn and
// lens undone through the orbit geometry, which follows the frame's ApplyCamera, and the
// depth buffer's value undone through the perspective's depth mapping.
#include <cmath>

#include "OGLView.h"
#include "platform/OpenGL.h"

namespace ogl {

std::optional<TOGLView::RayCamera> TOGLView::CurrentRayCamera() const {
  if (camera_ == nullptr || ClientWidth() <= 0 || ClientHeight() <= 0) return std::nullopt;
  const float angle = camera_->ViewAngle();
  // Where gluPerspective changes nothing, or squeezes the whole scene into the centre.
  if (angle <= 0.0F || angle >= 180.0F || camera_->ViewNear() == camera_->ViewFar()) return std::nullopt;
  const TOGLVector& turn = *camera_->Rotation();
  const TOGLVector& position = *camera_->Position();
  return RayCamera{{position.X(), position.Y(), position.Z()},
                   orbit::AxesOf(turn.Y(), turn.X(), turn.Z()),
                   {angle, ClientWidth(), ClientHeight()},
                   camera_->ViewNear(),
                   camera_->ViewFar()};
}

std::optional<pick::Ray> TOGLView::RayAt(double x, double y) const {
  const std::optional<RayCamera> c = CurrentRayCamera();
  if (!c) return std::nullopt;
  // Its component along the line of sight is 1, so the near plane lies nearPlane along it.
  const pick::Vec3 through = orbit::RayThroughPoint(c->axes, c->lens, x, y);
  return pick::Ray{c->eye + through * c->nearPlane, through * (1.0 / orbit::Length(through))};
}

void TOGLView::SetKeepDepth(bool value) {
  keepDepth_ = value;
  if (value) return;
  depth_ = {};
  depthCamera_.reset();
}

// Runs with the frame's context current, before its swap, which leaves the back buffer
// undefined. Rows of floats are packed under any pack alignment up to 4.
void TOGLView::KeepFrameDepth() {
  depthCamera_ = CurrentRayCamera();
  if (!depthCamera_) return;
  depth_.resize(static_cast<std::size_t>(depthCamera_->lens.width) *
                static_cast<std::size_t>(depthCamera_->lens.height));
  glReadPixels(0, 0, depthCamera_->lens.width, depthCamera_->lens.height, GL_DEPTH_COMPONENT, GL_FLOAT, depth_.data());
}

std::optional<pick::Vec3> TOGLView::PointAt(double x, double y) const {
  if (!depthCamera_) return std::nullopt;
  const RayCamera& c = *depthCamera_;
  if (!(x >= 0.0 && x < c.lens.width && y >= 0.0 && y < c.lens.height)) return std::nullopt;
  const auto column = static_cast<std::size_t>(x);
  const auto row = static_cast<std::size_t>(c.lens.height - 1 - static_cast<int>(y));
  const double depth = depth_[row * static_cast<std::size_t>(c.lens.width) + column];
  // The cleared depth: nothing was drawn there.
  if (!(depth < 1.0)) return std::nullopt;
  // gluPerspective maps a distance d along the line of sight to the normalised depth
  // ((f + n) d - 2 f n) / ((f - n) d), which the depth buffer holds as its half plus 0.5.
  const double n = c.nearPlane;
  const double f = c.farPlane;
  const double along = 2.0 * f * n / ((f + n) - (2.0 * depth - 1.0) * (f - n));
  return c.eye + orbit::RayThroughPoint(c.axes, c.lens, x, y) * along;
}

}  // namespace ogl
