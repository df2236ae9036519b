// The X11 backend's input: core pointer, crossing, key and focus events into the core's input
// books, key presses into text through the input method, and the X focus that follows ours.
#include "X11Backend.h"
#include "X11Keys.h"
#include "platform/VirtualKeys.h"

namespace plat::x11 {
namespace {

TShiftState ShiftOf(unsigned state) {
  TShiftState shift = 0;
  if ((state & ShiftMask) != 0) shift |= ssShift;
  if ((state & Mod1Mask) != 0) shift |= ssAlt;
  if ((state & ControlMask) != 0) shift |= ssCtrl;
  if ((state & Button1Mask) != 0) shift |= ssLeft;
  if ((state & Button3Mask) != 0) shift |= ssRight;
  if ((state & Button2Mask) != 0) shift |= ssMiddle;
  return shift;
}

// X reports the state before the event; the books want it after.
TShiftState With(TShiftState shift, TShiftState flag, bool down) { return down ? shift | flag : shift & ~flag; }

TShiftState FlagOfKey(unsigned short key) {
  if (key == VK_SHIFT) return ssShift;
  if (key == VK_CONTROL) return ssCtrl;
  return key == VK_MENU ? ssAlt : TShiftState{0};
}

}  // namespace

bool X11Backend::IsInputEvent(int type) {
  switch (type) {
    case KeyPress:
    case KeyRelease:
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case EnterNotify:
    case LeaveNotify:
    case FocusIn:
    case FocusOut:
      return true;
    default:
      return false;
  }
}

void X11Backend::HandleInput(X11Window& window, const XEvent& event) {
  switch (event.type) {
    case KeyPress:
    case KeyRelease:
      HandleKey(window, event.xkey);
      break;
    case ButtonPress:
    case ButtonRelease:
      HandleButton(window, event.xbutton);
      break;
    case MotionNotify:
      QueueMove(window.handle, ShiftOf(event.xmotion.state), event.xmotion.x, event.xmotion.y,
                event.xmotion.is_hint != NotifyHint);
      break;
    case EnterNotify:
      PointerEntered(window);
      HandleCrossing(window, event.xcrossing);
      break;
    case LeaveNotify:
      HandleCrossing(window, event.xcrossing);
      break;
    default:
      HandleFocus(window, event.xfocus);
      break;
  }
}

void X11Backend::HandleButton(X11Window& window, const XButtonEvent& event) {
  const bool down = event.type == ButtonPress;
  const TShiftState shift = ShiftOf(event.state);
  // Buttons 4 to 7 are the wheel's notches: up, down, left, right.
  if (event.button >= 4 && event.button <= 7) {
    const bool horizontal = event.button >= 6;
    const int delta = event.button == 4 || event.button == 7 ? 120 : -120;
    if (down) QueueWheel(window.handle, horizontal, delta, shift, event.x, event.y);
    return;
  }
  TMouseButton button = mbLeft;
  switch (event.button) {
    case Button1:
      break;
    case Button2:
      button = mbMiddle;
      break;
    case Button3:
      button = mbRight;
      break;
    case 8:
      button = mbExtra1;
      break;
    case 9:
      button = mbExtra2;
      break;
    default:
      return;
  }
  QueueButton(window.handle, button, down, With(shift, core::ButtonShiftFlag(button), down), event.x, event.y,
              event.time);
}

void X11Backend::HandleKey(X11Window& window, const XKeyEvent& event) {
  XKeyEvent key = event;
  const bool down = key.type == KeyPress;
  XIC context = ContextOf(TopLevelOf(window));
  // Keys reach the window under the pointer or with the X focus; the input method filters
  // them for the top-level window that its context serves (and may change the event).
  const bool filtered =
      context != nullptr && XFilterEvent(reinterpret_cast<XEvent*>(&key), TopLevelOf(window).handle) == True;
  // Key code 0 is an input method's own event, which carries composed text and no key; a
  // press that a method took and hands back unfiltered has the time it had.
  const bool again = connection_.Input().HandsBack(event, filtered);
  if (event.keycode != 0 && !again) {
    XKeyEvent original = event;
    if (const unsigned short vk = VirtualKeyOf(original); vk != 0) {
      QueueKey(window.handle, vk, down, With(ShiftOf(event.state), FlagOfKey(vk), down));
    }
  }
  if (!down || filtered) return;
  for (const char32_t character : connection_.Input().Text(context, key)) {
    QueueChar(window.handle, character, key.keycode != 0);
  }
}

void X11Backend::HandleCrossing(X11Window& window, const XCrossingEvent& event) {
  // A window's GL child window covers its client area and stands for it: crossings between
  // the two change nothing (a grab taken or given back moves the pointer so, and tells no
  // subwindow), and the virtual crossings into and out of the child are the window's own.
  // Other virtual crossings pass through a window on the way to or from one inside it.
  if (window.glWindow != None) {
    const bool withItsGLWindow = event.subwindow == None || event.subwindow == window.glWindow;
    if (event.detail == NotifyInferior && withItsGLWindow) return;
  }
  const bool virtualCrossing = event.detail == NotifyVirtual || event.detail == NotifyNonlinearVirtual;
  if (virtualCrossing && (window.glWindow == None || event.subwindow != window.glWindow)) return;
  // A hinted move before a leave ends where the pointer left, not where it went on to.
  LocateMove(window.handle, ShiftOf(event.state), event.x, event.y);
  if (event.type == EnterNotify) {
    QueuePointerOver(window.handle);
  } else if (PointerOver() == window.handle) {
    QueuePointerOver(0);
  }
}

void X11Backend::HandleFocus(X11Window& window, const XFocusChangeEvent& event) {
  // A keyboard grab (a window manager switching windows) moves nothing for good.
  if (event.mode == NotifyGrab || event.mode == NotifyUngrab || event.detail == NotifyPointer) return;
  XIC context = TopLevelOf(window).inputContext;
  if (context == nullptr) return;
  // A focus change sends the losses first: the last notice tells where the focus is.
  if (event.type == FocusIn) {
    XSetICFocus(context);
  } else if (event.detail != NotifyInferior) {
    XUnsetICFocus(context);
  }
}

// Asking is also what lets the server send the next hint.
void X11Backend::LocatePointer(core::InputEvent& move) {
  Window root = None;
  Window child = None;
  int rootX = 0;
  int rootY = 0;
  unsigned state = 0;
  if (XQueryPointer(connection_.XDisplay(), move.window, &root, &child, &rootX, &rootY, &move.x, &move.y, &state) ==
      True) {
    move.shift = ShiftOf(state);
  }
}

XIC ContextOf(X11Window& topLevel) {
  if (topLevel.contextTried) return topLevel.inputContext;
  topLevel.contextTried = true;
  topLevel.inputContext = topLevel.connection.Input().CreateContext(topLevel.handle, kWindowEvents);
  // A key came: the window has the keyboard.
  if (topLevel.inputContext != nullptr) XSetICFocus(topLevel.inputContext);
  return topLevel.inputContext;
}

X11Window& X11Backend::TopLevelOf(X11Window& window) const {
  X11Window* top = &window;
  while (top->parent != 0) {
    X11Window* parent = FindWindow(top->parent);
    if (parent == nullptr) break;
    top = parent;
  }
  return *top;
}

void X11Backend::FocusWindow(HWND /*window*/) { FollowFocus(); }

void X11Backend::FollowFocus() {
  X11Window* focused = FindWindow(GetFocus());
  if (focused == nullptr || !Windows().Viewable(*focused)) return;
  connection_.GiveFocus(focused->handle);
}

void ShowShape(const X11Window& window) {
  if (!window.shapeGiven) return;
  XDefineCursor(window.connection.XDisplay(), window.handle, window.connection.Cursors().ShapeOf(window.cursor));
}

void GiveShape(X11Window& window) {
  window.shapeGiven = true;
  ShowShape(window);
}

void X11Backend::ShowCursor(core::WindowRecord& window) { ShowShape(static_cast<X11Window&>(window)); }

// A window mapped under the pointer is entered before its first frame, which does not wait
// for the cursor theme: the loop's first wait gives the shape.
void X11Backend::PointerEntered(X11Window& window) {
  if (window.shapeGiven || connection_.Cursors().PutOffUntilWait(window.handle)) return;
  GiveShape(window);
  // Shown now, not with the next request that happens to flush.
  XFlush(connection_.XDisplay());
}

void X11Backend::GiveShapesEnteredBeforeWait() {
  for (const HWND handle : connection_.Cursors().TakePutOff()) {
    if (X11Window* window = FindWindow(handle)) GiveShape(*window);
  }
}

}  // namespace plat::x11
