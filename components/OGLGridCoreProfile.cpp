// TOGLGrid in a core-profile view: its program made at the first frame in a context, the lines
// uploaded again after a change of the lines or their colours, faded in the vertex shader.
#include <string>

#include "GridProgram.h"
#include "OGLGrid.h"

namespace ogl {

// A context that cannot build the program says so once, and the grid is left out of its frames.
void TOGLGrid::DrawCoreProfile(const THelperFrame& frame) {
  TGridProgram* program = program_->Ready(*this, "TOGLGrid");
  if (program == nullptr) return;
  if (program_->Stale()) UploadLines(*program);
  program->Draw(frame, fading_ ? fadeDistance_ : 0.0F, false);
}

void TOGLGrid::UploadLines(TGridProgram& program) {
  const std::array<float, 3> line = grid::ColorOf(lineColor_);
  const std::array<float, 3> major = grid::ColorOf(majorColor_);
  std::vector<float> data;
  data.reserve(Vertices().size() * 6);
  for (const grid::Vertex& vertex : Vertices()) {
    const std::array<float, 3>& color = vertex.major ? major : line;
    data.insert(data.end(), {vertex.x, 0.0F, vertex.z, color[0], color[1], color[2]});
  }
  program.Upload(data);
  program_->SetStale(false);
}

}  // namespace ogl
