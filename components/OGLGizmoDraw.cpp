// TOGLGizmo's two ways of drawing its lines in client pixels: immediate mode with every
// attribute it changes pushed and popped, or the grid's line program in a core profile.
#include <string>

#include "GridProgram.h"
#include "OGLGizmo.h"
#include "platform/OpenGL.h"

namespace ogl {
namespace {

// Client pixels, y downwards, to clip coordinates, column-major.
std::array<float, 16> ClientProjection(const gizmo::Layout& layout) {
  const float sx = 2.0F / static_cast<float>(layout.width);
  const float sy = -2.0F / static_cast<float>(layout.height);
  return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
}

constexpr std::array<float, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The groups the gizmo changes: capabilities, the line width, the current colour and the
// matrix mode.
constexpr GLbitfield kChangedAttributes = GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT;

// Flat lines over everything drawn before.
void SetLineState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_BLEND);
  glDisable(GL_LINE_STIPPLE);
  glLineWidth(1.0F);
}

}  // namespace

void TOGLGizmo::DrawFixedFunction(const std::vector<gizmo::Line>& lines, const gizmo::Layout& layout) {
  glPushAttrib(kChangedAttributes);
  SetLineState();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadMatrixf(ClientProjection(layout).data());
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glBegin(GL_LINES);
  for (const gizmo::Line& line : lines) {
    glColor3f(line.color[0], line.color[1], line.color[2]);
    glVertex3f(line.x0, line.y0, 0.0F);
    glVertex3f(line.x1, line.y1, 0.0F);
  }
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  // The matrix mode comes back with the transform attributes.
  glPopAttrib();
}

// A context that cannot build the program says so once, and the gizmo is left out of its
// frames. The lines change with every turn of the camera, so they go up when they differ.
void TOGLGizmo::DrawCoreProfile(const std::vector<gizmo::Line>& lines, const gizmo::Layout& layout,
                                const THelperFrame& frame) {
  TGridProgram* program = program_->Ready(*this, "TOGLGizmo");
  if (program == nullptr) return;
  // A program made anew holds none of the lines uploaded before.
  if (program_->Stale()) uploaded_.clear();
  std::vector<float> data;
  data.reserve(lines.size() * 12);
  for (const gizmo::Line& l : lines) {
    data.insert(data.end(), {l.x0, l.y0, 0.0F, l.color[0], l.color[1], l.color[2]});
    data.insert(data.end(), {l.x1, l.y1, 0.0F, l.color[0], l.color[1], l.color[2]});
  }
  if (data != uploaded_) {
    program->Upload(data);
    uploaded_ = std::move(data);
    program_->SetStale(false);
  }
  THelperFrame flat = frame;
  flat.projection = ClientProjection(layout);
  flat.view = kIdentity;
  program->Draw(flat, 0.0F, true);
}

}  // namespace ogl
