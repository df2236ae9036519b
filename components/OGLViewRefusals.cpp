// TOGLView's refusals: what a view goes by in messages, the reason that a refused context
// leaves, and the one line that each refusal writes when OGL_REPORT_REFUSALS=1 asks for it
// (by default nothing is shown).
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "OGLView.h"
#include "platform/Diagnostics.h"

namespace ogl {
namespace {

// 1 reports; unset, empty or 0 does not. Another value reports too and says how it was taken,
// so that a misspelt switch is not silently off.
bool RefusalsReported() {
  const char* value = std::getenv("OGL_REPORT_REFUSALS");
  if (value == nullptr || std::string_view(value).empty() || std::string_view(value) == "0") return false;
  if (std::string_view(value) != "1") {
    plat::WriteDiagnostic(std::string("OGL_REPORT_REFUSALS=") + value + " is taken as 1 (1 reports refusals, 0 not)");
  }
  return true;
}

}  // namespace

std::string TOGLView::DisplayName() const { return Name().empty() ? std::string(ClassType().name) : Name(); }

void TOGLView::Refused(std::string reason) {
  renderContextError_ = std::move(reason);
  ReportRefusal(renderContextError_);
}

void TOGLView::ReportRefusal(const std::string& reason) const {
  if (RefusalsReported()) plat::WriteDiagnostic(DisplayName() + ": " + reason);
}

}  // namespace ogl
