// The window procedure of the Win32 backend: every message of one of our windows goes to the
// sink of the control that owns it; the timer window's WM_TIMER goes to the timer's sink.
#include "Win32Backend.h"

namespace plat::win32 {
namespace {

// HACK: when a child window changes size, Wine's X11 driver resizes the X window that the
// child's OpenGL frames are drawn into, but that request reaches the X server only when the
// thread next waits for messages, and OpenGL takes the drawable's size from the server. A
// frame painted before then is drawn at the old size and shows its top rows cut off or a band
// of black; waiting a while does not help, a wait for messages does. So the first paint at a
// new size waits for them for no time, again if that wait brought another size (Wine handles
// the X server's events in it); on Windows it returns at once and changes nothing. Not before
// the window's first paint: Wine's events there would merge the paints of the first display.
void LetSizeReachDrawable(Win32Window& window) {
  for (;;) {
    RECT client{};
    ::GetClientRect(window.handle, &client);
    if (client.right == window.paintedSize.cx && client.bottom == window.paintedSize.cy) return;
    window.paintedSize = SIZE{client.right, client.bottom};
    if (window.paintsBegun == 0) return;
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
  }
}

}  // namespace

LRESULT CALLBACK Win32Backend::WindowProc(::HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<Win32Window*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    window->handle = handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO) and after WM_NCDESTROY find no record.
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
  return window->backend->HandleMessage(*window, message, wParam, lParam);
}

LRESULT Win32Backend::HandleMessage(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  const ::HWND handle = window.handle;
  WindowSink* sink = window.sink;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    ForgetWindow(window);
    if (sink != nullptr) sink->Destroyed();
    return DefWindowProcW(handle, message, wParam, lParam);
  }
  if (sink == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
  if (const auto answer = HandleLayoutMessage(window, message, wParam, lParam)) return *answer;
  if (LRESULT result = 0; HandleInput(window, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CREATE:
      sink->Created(FromWin32(handle));
      return 0;
    case WM_DESTROY:
      sink->Destroying();
      return 0;
    case WM_PAINT:
      HandlePaint(window);
      return 0;
    case WM_ERASEBKGND:
      sink->EraseBackground(FromWin32(reinterpret_cast<::HDC>(wParam)));
      return 1;
    case WM_CLOSE:
      // Not DefWindowProc: that would destroy the window, which the application does itself.
      sink->CloseRequested();
      return 0;
    case WM_QUERYNEWPALETTE:
      if (window.topLevel) return sink->PaletteChanged(true) ? TRUE : FALSE;
      break;
    case WM_PALETTECHANGED: {
      // A change that this window or one of its children made needs no answer; answering
      // it would realise the palette again, and so on for ever.
      const auto changer = reinterpret_cast<::HWND>(wParam);
      if (!window.topLevel) break;
      if (changer != handle && IsChild(handle, changer) == FALSE) sink->PaletteChanged(false);
      return 0;
    }
    case WM_WINDOWPOSCHANGED:
      if (window.topLevel) ReportBounds(window, *reinterpret_cast<const WINDOWPOS*>(lParam));
      break;
    case WM_SIZE:
    case WM_ACTIVATE:
      RepaintMissed(window);
      break;
    default:
      break;
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

void Win32Backend::HandlePaint(Win32Window& window) {
  const ::HWND handle = window.handle;
  if (SkipUnseenPaint(window)) return;
  const std::uint64_t begun = window.paintsBegun;
  LetSizeReachDrawable(window);
  window.sink->PaintRequested();
  // A sink that did not paint would get the same WM_PAINT again at once, for ever.
  if (const Win32Window* still = Record(handle); still != nullptr && still->paintsBegun == begun) {
    ValidateRect(handle, nullptr);
  }
}

void Win32Backend::ReportBounds(Win32Window& window, const WINDOWPOS& position) {
  if ((position.flags & SWP_NOMOVE) != 0 && (position.flags & SWP_NOSIZE) != 0) return;
  if (window.handle == movedByProgram_) return;
  // A minimised window sits far off the screen; its bounds are those it will come back to.
  if (IsIconic(window.handle) != FALSE) return;
  RECT outer{};
  GetWindowRect(window.handle, &outer);
  window.sink->BoundsChanged(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
}

LRESULT CALLBACK Win32Backend::TimerWindowProc(::HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
  if (message == WM_TIMER && backend != nullptr) {
    backend->HandleTimer(wParam);
    return 0;
  }
  return DefWindowProcA(handle, message, wParam, lParam);
}

void Win32Backend::HandleTimer(WPARAM timer) {
  const auto it = timers_.find(timer);
  if (it == timers_.end()) return;
  // The sink may kill its timer while it ticks.
  TimerSink* sink = it->second;
  sink->Tick();
}

}  // namespace plat::win32
