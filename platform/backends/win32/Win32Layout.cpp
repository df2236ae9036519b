// Sizes and the top-level window on Win32: bounds as the system holds them, constraints
// answered in WM_GETMINMAXINFO, minimised and maximised states, the borderless full-screen
// window, per-monitor resolution (WM_DPICHANGED), the screen and the largest OpenGL frame.
#include "Win32Layout.h"

#include "Win32Backend.h"

namespace plat::win32 {
namespace {

// Newer than some headers and systems: looked up in user32 at run time.
template <class Function>
Function UserFunction(const char* name) {
  const HMODULE user32 = GetModuleHandleA("user32.dll");
  // Null when user32 or the function is absent, so callers test the pointer before they call
  // through it.
  return user32 != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                           : nullptr;
}

TWindowState StateOfSize(WPARAM sizeType) {
  return sizeType == SIZE_MINIMIZED ? wsMinimized : sizeType == SIZE_MAXIMIZED ? wsMaximized : wsNormal;
}

void ReportState(Win32Window& window, WPARAM sizeType) {
  const TWindowState state = StateOfSize(sizeType);
  if (!window.topLevel || state == window.layout.state || sizeType > SIZE_MAXIMIZED) return;
  window.layout.state = state;
  window.sink->StateChanged(state);
}

void AnswerMinMaxInfo(const WindowLayout& layout, MINMAXINFO& info) {
  if (layout.minimum.cx > 0) info.ptMinTrackSize.x = layout.minimum.cx;
  if (layout.minimum.cy > 0) info.ptMinTrackSize.y = layout.minimum.cy;
  if (layout.maximum.cx > 0) info.ptMaxTrackSize.x = info.ptMaxSize.x = layout.maximum.cx;
  if (layout.maximum.cy > 0) info.ptMaxTrackSize.y = info.ptMaxSize.y = layout.maximum.cy;
}

// A borderless window the size of its monitor: what the system treats as full screen.
void EnterFullScreen(WindowLayout& layout, ::HWND handle) {
  layout.restoreStyle = ::GetWindowLongA(handle, GWL_STYLE);
  layout.restorePlacement.length = sizeof layout.restorePlacement;
  GetWindowPlacement(handle, &layout.restorePlacement);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST), &monitor);
  ::SetWindowLongA(handle, GWL_STYLE, (layout.restoreStyle & ~static_cast<LONG>(WS_OVERLAPPEDWINDOW)) | WS_POPUP);
  const RECT& r = monitor.rcMonitor;
  SetWindowPos(handle, win32api::kTopOfZOrder, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
}

void LeaveFullScreen(const WindowLayout& layout, ::HWND handle) {
  ::SetWindowLongA(handle, GWL_STYLE, layout.restoreStyle);
  SetWindowPlacement(handle, &layout.restorePlacement);
  SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

}  // namespace

void BecomeResolutionAware() {
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  // The result is ignored: on a system without the function, or where the awareness was already
  // set, the process keeps the awareness it has.
  if (const auto set = UserFunction<SetContext>("SetProcessDpiAwarenessContext")) {
    set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }
}

TBounds WindowBounds(const Win32Window& window) {
  RECT outer{};
  ::GetWindowRect(window.handle, &outer);
  // A child's place is in its parent's client area, as MoveNativeWindow takes it.
  if (!window.topLevel) MapWindowPoints(nullptr, GetParent(window.handle), reinterpret_cast<POINT*>(&outer), 2);
  return TBounds{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

void SetConstraints(Win32Window& window, TSize minimum, TSize maximum) {
  if (!window.topLevel) return;
  window.layout.minimum = minimum;
  window.layout.maximum = maximum;
}

int ShowCommand(const Win32Window& window) {
  return window.layout.state == wsMinimized   ? SW_SHOWMINIMIZED
         : window.layout.state == wsMaximized ? SW_SHOWMAXIMIZED
                                              : SW_SHOWNORMAL;
}

void SetState(Win32Window& window, TWindowState state) {
  if (!window.topLevel || window.layout.state == state) return;
  window.layout.state = state;
  if (IsWindowVisible(window.handle) != FALSE) {
    ShowWindow(window.handle, state == wsMinimized ? SW_MINIMIZE : state == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
  }
}

void SetFullScreen(Win32Window& window, bool fullScreen) {
  if (!window.topLevel || window.layout.fullScreen == fullScreen) return;
  window.layout.fullScreen = fullScreen;
  if (fullScreen) {
    EnterFullScreen(window.layout, window.handle);
  } else {
    LeaveFullScreen(window.layout, window.handle);
  }
}

void ReportBounds(Win32Window& window, const WINDOWPOS& position) {
  if ((position.flags & SWP_NOMOVE) != 0 && (position.flags & SWP_NOSIZE) != 0) return;
  if (window.connection->MovedByProgram(window.handle)) return;
  // A minimised window sits far off the screen; its bounds are those it will come back to.
  if (IsIconic(window.handle) != FALSE) return;
  // A hosted window's bounds are in the host window's client area, where its control keeps them.
  const TBounds bounds = WindowBounds(window);
  window.sink->BoundsChanged(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

std::optional<LRESULT> HandleLayoutMessage(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETMINMAXINFO:
      AnswerMinMaxInfo(window.layout, *reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_SIZE:
      ReportState(window, wParam);
      return std::nullopt;
    case WM_DPICHANGED: {
      const RECT& r = *reinterpret_cast<const RECT*>(lParam);
      window.sink->ResolutionChanged(LOWORD(wParam), TRect{r.left, r.top, r.right, r.bottom});
      return 0;
    }
    default:
      return HandleSizeMove(window, message, wParam, lParam);
  }
}

// --- The seam's operations of layout and the screen.

TBounds Win32Backend::GetWindowBounds(HWND window) {
  const Win32Window* record = Record(window);
  return record != nullptr ? WindowBounds(*record) : TBounds{};
}

void Win32Backend::SetNativeWindowConstraints(HWND window, TSize minimum, TSize maximum) {
  if (Win32Window* record = Record(window)) SetConstraints(*record, minimum, maximum);
}

void Win32Backend::SetNativeWindowState(HWND window, TWindowState state) {
  if (Win32Window* record = Record(window)) SetState(*record, state);
}

void Win32Backend::SetNativeFullScreen(HWND window, bool fullScreen) {
  if (Win32Window* record = Record(window)) SetFullScreen(*record, fullScreen);
}

int Win32Backend::ScreenResolution() {
  using GetSystemDpi = UINT(WINAPI*)();
  if (const auto get = UserFunction<GetSystemDpi>("GetDpiForSystem")) return static_cast<int>(get());
  const ::HDC screen = ::GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  // 96 dpi is Win32's 100% scale, used when the device gives no resolution.
  return dpi > 0 ? dpi : 96;
}

TRect Win32Backend::ScreenWorkArea() {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return TRect{area.left, area.top, area.right, area.bottom};
}

TSize Win32Backend::GetMaxDrawableSize(HDC dc, HGLRC context) {
  return connection_.Wgl().MaxViewport(ToWin32<::HDC>(dc), context);
}

}  // namespace plat::win32
