// The core-profile example's window: an OpenGL 3.3 core view with 4x multisampling that
// draws one shaded triangle from a vertex buffer with a shader program, made once when the
// context is created, freed before it goes, and placed by the camera's matrices; a 10 ms
// timer turns the camera about its line of sight.
#pragma once

#include "OGLCam.h"
#include "OGLView.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace example {

class TCoreForm : public plat::TForm {
  PLAT_CLASS(TCoreForm, plat::TForm)

 public:
  explicit TCoreForm(plat::TComponent* owner) : TForm(owner) {}

  ogl::TOGLView* View = nullptr;
  ogl::TOGLCamera* Camera = nullptr;
  plat::TTimer* Timer = nullptr;

  void ViewContextCreated(plat::TObject* sender);
  void ViewPaint(plat::TObject* sender);
  void ViewContextDestroying(plat::TObject* sender);
  void TimerTimer(plat::TObject* sender);

 private:
  unsigned program_ = 0;
  unsigned vertexArray_ = 0;
  unsigned buffer_ = 0;
  int projection_ = -1;
  int viewing_ = -1;
};

extern TCoreForm* CoreForm;

}  // namespace example
