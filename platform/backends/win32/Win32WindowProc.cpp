// The window procedure of the Win32 backend: every message of one of our windows goes to the
// sink of the control that owns it, through the topic that answers it.
#include "Win32Connection.h"
#include "Win32Handles.h"
#include "Win32Window.h"

namespace plat::win32 {
namespace {

// The messages of the window's life, erasing and palettes; DefWindowProc's answer for the rest.
LRESULT HandleWindowMessage(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  const ::HWND handle = window.handle;
  WindowSink* sink = window.sink;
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
      if (window.topLevel || window.hosted) ReportBounds(window, *reinterpret_cast<const WINDOWPOS*>(lParam));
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

LRESULT HandleMessage(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  const ::HWND handle = window.handle;
  WindowSink* sink = window.sink;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    window.connection->ForgetWindow(window);
    if (sink != nullptr) sink->Destroyed();
    return DefWindowProcW(handle, message, wParam, lParam);
  }
  if (sink == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
  if (const auto answer = HandleLayoutMessage(window, message, wParam, lParam)) return *answer;
  if (LRESULT result = 0; HandleInput(window, message, wParam, lParam, result)) return result;
  return HandleWindowMessage(window, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK WindowProc(::HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<Win32Window*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    window->handle = handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO) and after WM_NCDESTROY find no record.
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
  return HandleMessage(*window, message, wParam, lParam);
}

}  // namespace plat::win32
