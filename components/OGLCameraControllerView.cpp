// TOGLCameraController's link to its view: an input listener on the view that hands the
// view's input to the controller, added when the view is set and taken off when the view
// changes or either of the two goes.
#include "OGLCameraController.h"

namespace ogl {

// The listener is only ever added to the controller's view, so it hears no other control.
void TOGLCameraController::ViewInput::MouseDown(plat::TWinControl& /*view*/, plat::TMouseButton button,
                                                plat::TShiftState shift, int x, int y) {
  controller_.MouseDown(button, shift, x, y);
}

void TOGLCameraController::ViewInput::MouseMove(plat::TWinControl& /*view*/, plat::TShiftState shift, int x, int y) {
  controller_.MouseMove(shift, x, y);
}

void TOGLCameraController::ViewInput::MouseUp(plat::TWinControl& /*view*/, plat::TMouseButton button,
                                              plat::TShiftState shift, int x, int y) {
  controller_.MouseUp(button, shift, x, y);
}

bool TOGLCameraController::ViewInput::MouseWheel(plat::TWinControl& /*view*/, plat::TShiftState shift, int delta,
                                                 plat::TPoint place) {
  return controller_.MouseWheel(shift, delta, place);
}

void TOGLCameraController::ViewInput::KeyDown(plat::TWinControl& /*view*/, unsigned short& key,
                                              plat::TShiftState shift) {
  controller_.KeyDown(key, shift);
}

void TOGLCameraController::ViewInput::InputControlDestroying(plat::TWinControl& /*view*/) {
  controller_.ViewDestroying();
}

void TOGLCameraController::SetView(TOGLView* view) {
  if (view == view_) return;
  LeaveView();
  view_ = view;
  if (view != nullptr) view->AddInputListener(viewInput_);
  Changed();
}

void TOGLCameraController::LeaveView() {
  if (view_ == nullptr) return;
  view_->RemoveInputListener(viewInput_);
  view_ = nullptr;
  gesture_ = Gesture::none;
}

// A view tells its listeners of its end before its control part goes, so the controller asks
// it for no free notification.
void TOGLCameraController::ViewDestroying() {
  view_ = nullptr;
  gesture_ = Gesture::none;
}

}  // namespace ogl
