// TOGLLabel in a core-profile view: the view's shared label program draws its glyphs; a context
// that cannot build the program leaves the labels out and says why once.
#include <string>

#include "GridLines.h"
#include "LabelResources.h"
#include "OGLLabel.h"

namespace ogl {

void TOGLLabel::DrawCoreProfile(const std::vector<float>& triangles) {
  std::string error;
  TLabelProgram* program = label::LabelProgramFor(*view_, error);
  if (program == nullptr) {
    if (!error.empty()) Refuse(error);
    return;
  }
  program->Draw(triangles, *view_, *font_, grid::ColorOf(color_));
}

}  // namespace ogl
