// The ImGui example: a window with a view, its controller and an ImGui panel, run until it is
// closed; `--core` asks for a core-profile view. A view without a context ends it with status 1.
#include <string_view>

#include "ImGuiForm.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"

namespace {

bool coreProfile = false;  // RunApplication takes a plain function

void Run() {
  TImGuiForm* form = nullptr;
  plat::Application->CreateForm(form);
  if (coreProfile) form->UseCoreProfile();
  if (!form->ReportContext()) throw plat::Exception("no OpenGL context for the view");
  plat::Application->Run();
}

}  // namespace

int main(int argc, char** argv) {
  coreProfile = argc > 1 && std::string_view(argv[1]) == "--core";
  return plat::RunApplication(Run);
}
