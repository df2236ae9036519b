// TPressTaker: something drawn over a camera controller's view (an orientation gizmo) that
// takes some presses on it for itself, so that the controller starts no drag from them.
#pragma once

#include "platform/Event.h"

namespace ogl {

// Added to a controller with TOGLCameraController::AddPressTaker; the controller keeps only a
// pointer, so a taker that goes first takes itself off.
class TPressTaker {
 public:
  // A press on the controller's view, in its client pixels, before the controller starts a
  // drag from it: true when the taker used it, and then the controller leaves it alone.
  virtual bool TakePress(plat::TMouseButton button, plat::TShiftState shift, int x, int y) = 0;

 protected:
  // Only a taker's own class makes, copies and destroys it; the controller holds takers
  // without owning them.
  // @{
  TPressTaker() = default;
  TPressTaker(const TPressTaker&) = default;
  TPressTaker& operator=(const TPressTaker&) = default;
  ~TPressTaker() = default;
  // @}
};

}  // namespace ogl
