// TOGLSelectionOutline in a fixed-function view: the box's edges or the silhouette's triangles
// in immediate mode, as the view's own frame draws, with the view's matrices loaded and every
// attribute it changes pushed and popped.
#include <array>
#include <span>

#include "GridLines.h"
#include "HelperLink.h"
#include "OGLSelectionOutline.h"
#include "platform/OpenGL.h"

namespace ogl {
namespace {

// The groups the outline changes: capabilities, the depth mask and function, the line width,
// the current colour and the matrix mode; a silhouette's polygon mode and offset besides.
constexpr GLbitfield kChangedAttributes =
    GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT;

// Unlit, untextured, solid, opaque lines over everything drawn before.
void SetLineState(float width) {
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LINE_STIPPLE);
  glDisable(GL_FOG);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glLineWidth(width);
}

void DrawVertices(GLenum mode, std::span<const pick::Vec3> points) {
  glBegin(mode);
  for (const pick::Vec3& point : points) {
    glVertex3f(static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z));
  }
  glEnd();
}

}  // namespace

void TOGLSelectionOutline::DrawFixedFunction(const THelperFrame& frame) {
  const std::array<float, 3> color = grid::ColorOf(color_);
  // A box's frame pushes what it always pushed.
  glPushAttrib(SilhouetteSelected() ? kChangedAttributes | GL_POLYGON_BIT : kChangedAttributes);
  SetLineState(DeviceLineWidth());
  // Twice as wide: half of each line lies outside the shape.
  if (SilhouetteSelected()) outline::SetSilhouetteState(2.0F * DeviceLineWidth());
  PushFrameMatrices(frame);
  glColor3f(color[0], color[1], color[2]);
  if (SilhouetteSelected()) {
    DrawVertices(GL_TRIANGLES, triangles_);
  } else {
    DrawVertices(GL_LINES, edges_);
  }
  PopFrameMatrices();
  // The matrix mode comes back with the transform attributes.
  glPopAttrib();
}

}  // namespace ogl
