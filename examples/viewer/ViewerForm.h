// The viewer's window: one view filling it, its camera, a camera controller that hears the
// view's input and a turntable timer, all from the window's description; the model comes
// from the program's start.
#pragma once

#include <string>

#include "Model.h"
#include "OGLCam.h"
#include "OGLCameraController.h"
#include "OGLView.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace viewer {

// What the program gives the window before it is created.
struct Startup {
  const Model* model = nullptr;
  std::string fileName;
  bool orbit = false;  // start turning at once
};
extern Startup TheStartup;

class TViewerForm : public plat::TForm {
  PLAT_CLASS(TViewerForm, plat::TForm)

 public:
  explicit TViewerForm(plat::TComponent* owner) : TForm(owner) {}

  ogl::TOGLView* View = nullptr;
  ogl::TOGLCamera* Camera = nullptr;
  ogl::TOGLCameraController* Controller = nullptr;
  plat::TTimer* Turntable = nullptr;

  void FormCreate(plat::TObject* sender);
  void ViewPaint(plat::TObject* sender);
  void TurntableTimer(plat::TObject* sender);
  // The view's OnKeyDown: W wireframe, F flat, S smooth, X axes, G fog, R reset, O
  // turntable. The controller hears the view's mouse, wheel and keys itself and takes its
  // own keys (arrows, + and -, Home) before this handler.
  void ViewKeyDown(plat::TObject* sender, unsigned short& key, plat::TShiftState shift);

 private:
  void FrameModel();
};

extern TViewerForm* ViewerForm;

}  // namespace viewer
