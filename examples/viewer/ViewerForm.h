// The viewer's window: one view filling it, its camera, a camera controller and a turntable
// timer, all from the window's description; the model comes from the program's start.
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
  void ViewMouseDown(plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  void ViewMouseMove(plat::TObject* sender, plat::TShiftState shift, int x, int y);
  void ViewMouseUp(plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  // The view's key and wheel handlers, for its OnKeyDown and OnMouseWheel. W wireframe,
  // F flat, S smooth, X axes, G fog, R reset, O turntable; the controller takes the rest
  // (arrows, + and -, Home).
  void ViewKeyDown(plat::TObject* sender, unsigned short& key, plat::TShiftState shift);
  void ViewMouseWheel(plat::TObject* sender, plat::TShiftState shift, int wheelDelta, plat::TPoint position,
                      bool& handled);

 protected:
  // Until the layout does it, the view is kept at the window's client size here.
  void BoundsChangedBySystem(int left, int top, int width, int height) override;

 private:
  void FitView();
  void FrameModel();
};

extern TViewerForm* ViewerForm;

}  // namespace viewer
