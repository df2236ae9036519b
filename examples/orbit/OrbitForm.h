// The orbit example's window, built in code: a view that fills the client area, a camera,
// and a camera controller through which the mouse, the wheel and the keys move the camera
// about a cube with a face of each colour.
#pragma once

#include "platform/Form.h"

namespace ogl {
class TOGLCameraController;
class TOGLView;
}  // namespace ogl

class TOrbitForm : public plat::TForm {
  PLAT_CLASS(TOrbitForm, plat::TForm)

 public:
  explicit TOrbitForm(plat::TComponent* owner);

  // For a program that changes the scene's settings from outside (the GTK host's buttons).
  // @{
  [[nodiscard]] ogl::TOGLView* View() const { return view_; }
  [[nodiscard]] ogl::TOGLCameraController* Controller() const { return controller_; }
  // @}

 private:
  ogl::TOGLView* view_;
  ogl::TOGLCameraController* controller_;

  // Every frame, with the view's context current and the camera applied.
  void ViewPaint(plat::TObject* sender);
};
