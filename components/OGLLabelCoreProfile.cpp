// The labels of a core-profile view: the view's shared label program draws their batches; a
// context that cannot build the program leaves the labels out and says why once.
#include <string>

#include "LabelResources.h"
#include "OGLLabel.h"

namespace ogl {

void TOGLLabel::DrawCoreProfile(const std::vector<label::GlyphBatch>& batches) {
  std::string error;
  TLabelProgram* program = label::LabelProgramFor(*view_, error);
  if (program == nullptr) {
    if (!error.empty()) Refuse(error);
    return;
  }
  program->Draw(batches, label::BatchesVersion(*view_), *view_);
}

}  // namespace ogl
