// TOGLSelectionOutline in a core-profile view: the grid's line program, made at the first frame
// with a selection in a context, the edges uploaded again after a change of them or their colour.
#include <string>
#include <vector>

#include "GridLines.h"
#include "GridProgram.h"
#include "OGLSelectionOutline.h"
#include "platform/OpenGL.h"

namespace ogl {

// A context that cannot build the program says so once, and the outline is left out of its
// frames. A context that refuses wide lines (a forward-compatible one) draws them one pixel wide.
void TOGLSelectionOutline::DrawCoreProfile(const THelperFrame& frame) {
  TGridProgram* program = program_->Ready(*this, "TOGLSelectionOutline");
  if (program == nullptr) return;
  if (program_->Stale()) UploadLines(*program);
  GLfloat width = 1.0F;
  glGetFloatv(GL_LINE_WIDTH, &width);
  glLineWidth(DeviceLineWidth());
  program->Draw(frame, 0.0F, true);
  glLineWidth(width);
}

void TOGLSelectionOutline::UploadLines(TGridProgram& program) {
  const std::array<float, 3> color = grid::ColorOf(color_);
  std::vector<float> data;
  data.reserve(edges_.size() * 6);
  for (const pick::Vec3& point : edges_) {
    data.insert(data.end(), {static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z),
                             color[0], color[1], color[2]});
  }
  program.Upload(data);
  program_->SetStale(false);
}

}  // namespace ogl
