// TInputListener: how a component (a camera controller, say) watches a control's input beside
// the control's own On* handlers, which stay the program's.
#pragma once

#include "platform/Event.h"
#include "platform/Export.h"

namespace plat {

class TWinControl;

// Added to a control with TWinControl::AddInputListener, a listener hears the control's
// mouse and key input and its typed characters before the control's On* handler of the same
// event, with the same arguments; listeners hear in the order they were added (those that
// hear first ahead of the rest). The control keeps only a
// pointer: a listener that is destroyed first takes itself off with RemoveInputListener, and
// a control that is destroyed first tells each of its listeners through
// InputControlDestroying, then forgets them. A listener may add or remove listeners while
// it hears.
class OGLSCENE_API TInputListener {
 public:
  // What the control's OnMouseDown, OnMouseMove and OnMouseUp hear, heard first; the base
  // ignores them.
  // @{
  virtual void MouseDown(TWinControl& /*control*/, TMouseButton /*button*/, TShiftState /*shift*/, int /*x*/,
                         int /*y*/) {}
  virtual void MouseMove(TWinControl& /*control*/, TShiftState /*shift*/, int /*x*/, int /*y*/) {}
  virtual void MouseUp(TWinControl& /*control*/, TMouseButton /*button*/, TShiftState /*shift*/, int /*x*/, int /*y*/) {
  }
  // @}
  // The vertical wheel. True when the listener used the turn: then the control's
  // OnMouseWheel does not hear it, nor does its parent.
  virtual bool MouseWheel(TWinControl& /*control*/, TShiftState /*shift*/, int /*delta*/, TPoint /*place*/) {
    return false;
  }
  // A listener that sets `key` (`character`) to 0 takes it: the control's OnKeyDown, OnKeyUp
  // or OnKeyPress does not hear it.
  // @{
  virtual void KeyDown(TWinControl& /*control*/, unsigned short& /*key*/, TShiftState /*shift*/) {}
  virtual void KeyUp(TWinControl& /*control*/, unsigned short& /*key*/, TShiftState /*shift*/) {}
  virtual void KeyPress(TWinControl& /*control*/, char32_t& /*character*/) {}
  // @}
  // Asked just after the listener heard a press, a move or a release: true takes it, so that
  // neither the listeners after it nor the control's handler hear it (an overlay drawn on the
  // control that the pointer is working). OnClick and OnDblClick, which the control works out
  // before its listeners hear, still come.
  virtual bool TakesPointer(TWinControl& /*control*/) { return false; }
  // A listener that hears first is put ahead of the others when it is added, so that what it
  // takes never reaches them, whichever was added first.
  [[nodiscard]] virtual bool HearsFirst() const { return false; }
  // The control is being destroyed; it forgets the listener once this returns.
  virtual void InputControlDestroying(TWinControl& control) = 0;

 protected:
  ~TInputListener() = default;
};

}  // namespace plat
