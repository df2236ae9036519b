// TOGLSelectionOutline in a core-profile view: the grid's line program, made at the first frame
// with a selection in a context, the box's edges or the silhouette's triangles uploaded again
// after a change of them or their colour.
#include <span>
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
  if (SilhouetteSelected()) {
    program->DrawSilhouette(frame, 2.0F * DeviceLineWidth());
    return;
  }
  GLfloat width = 1.0F;
  glGetFloatv(GL_LINE_WIDTH, &width);
  glLineWidth(DeviceLineWidth());
  program->Draw(frame, 0.0F, true);
  glLineWidth(width);
}

void TOGLSelectionOutline::UploadLines(TGridProgram& program) {
  const std::array<float, 3> color = grid::ColorOf(color_);
  const std::span<const pick::Vec3> points =
      SilhouetteSelected() ? std::span<const pick::Vec3>(triangles_) : std::span<const pick::Vec3>(edges_);
  std::vector<float> data;
  data.reserve(points.size() * 6);
  for (const pick::Vec3& point : points) {
    data.insert(data.end(), {static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z),
                             color[0], color[1], color[2]});
  }
  program.Upload(data);
  program_->SetStale(false);
}

}  // namespace ogl
