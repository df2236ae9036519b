// TOGLGrid in a fixed-function view: the lines in immediate mode, as the view's own frame draws,
// each vertex faded on the CPU (again only when the camera moved or a setting changed), with the
// view's matrices loaded and every attribute it changes pushed and popped. Immediate mode rather
// than client arrays: those read through a buffer OnPaint may leave bound, and measured no
// cheaper on Mesa.
#include <array>

#include "HelperLink.h"
#include "OGLGrid.h"
#include "platform/OpenGL.h"

namespace ogl {
namespace {

// The groups the grid changes: capabilities, blending, the depth mask, the line width, the
// current colour, the shade model and the matrix mode.
constexpr GLbitfield kChangedAttributes = GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LINE_BIT |
                                          GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_TRANSFORM_BIT;

// Unlit, untextured, solid lines that the scene hides and that hide nothing drawn later.
void SetLineState() {
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LINE_STIPPLE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // A fading line's colour changes along it.
  glShadeModel(GL_SMOOTH);
  glLineWidth(1.0F);
}

}  // namespace

void TOGLGrid::DrawFixedFunction(const THelperFrame& frame) {
  const std::vector<grid::Vertex>& vertices = Vertices();
  if (vertices.empty()) return;
  const std::vector<std::array<float, 4>>& colors = ColorsFor(frame.eye);
  glPushAttrib(kChangedAttributes);
  SetLineState();
  PushFrameMatrices(frame);
  glBegin(GL_LINES);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    glColor4f(colors[i][0], colors[i][1], colors[i][2], colors[i][3]);
    glVertex3f(vertices[i].x, 0.0F, vertices[i].z);
  }
  glEnd();
  PopFrameMatrices();
  // The matrix mode comes back with the transform attributes.
  glPopAttrib();
}

}  // namespace ogl
