// The ImGui example's window: a view over a ground grid that a camera controller turns, and an
// ImGui window whose slider sets the red of the view's background.
#pragma once

#include "platform/Form.h"

namespace ogl {
class TOGLImGui;
class TOGLView;
}  // namespace ogl

class TImGuiForm : public plat::TForm {
  PLAT_CLASS(TImGuiForm, plat::TForm)

 public:
  explicit TImGuiForm(plat::TComponent* owner);
  ~TImGuiForm() override;
  // Asks the view for an OpenGL 3.2 core profile before its window is made.
  void UseCoreProfile();
  // Makes the view's context and says on standard output which one it is: "context M.m core"
  // or "context M.m compatibility"; false when it was refused.
  bool ReportContext();

 private:
  void BuildPanel();

  ogl::TOGLView* view_ = nullptr;
  ogl::TOGLImGui* imgui_ = nullptr;
  int red_ = 24;  // the background's red, which the slider sets
};
