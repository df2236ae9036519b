// Sizes and the top-level window on Win32: bounds as the system holds them, constraints
// answered in WM_GETMINMAXINFO, minimised and maximised states, the borderless full-screen
// window, per-monitor resolution (WM_DPICHANGED) and the largest OpenGL frame.
#include "Win32Backend.h"

namespace plat::win32 {
namespace {

// Newer than some headers and systems: looked up in user32 at run time.
template <class Function>
Function UserFunction(const char* name) {
  const HMODULE user32 = GetModuleHandleA("user32.dll");
  return user32 != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                           : nullptr;
}

TWindowState StateOfSize(WPARAM sizeType) {
  return sizeType == SIZE_MINIMIZED ? wsMinimized : sizeType == SIZE_MAXIMIZED ? wsMaximized : wsNormal;
}

}  // namespace

void BecomeResolutionAware() {
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  if (const auto set = UserFunction<SetContext>("SetProcessDpiAwarenessContext")) {
    set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }
}

TBounds Win32Backend::GetWindowBounds(HWND window) {
  const Win32Window* record = Record(ToWin32<::HWND>(window));
  if (record == nullptr) return {};
  RECT outer{};
  ::GetWindowRect(record->handle, &outer);
  // A child's place is in its parent's client area, as MoveNativeWindow takes it.
  if (!record->topLevel) MapWindowPoints(nullptr, GetParent(record->handle), reinterpret_cast<POINT*>(&outer), 2);
  return TBounds{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

void Win32Backend::SetNativeWindowConstraints(HWND window, TSize minimum, TSize maximum) {
  Win32Window* record = Record(ToWin32<::HWND>(window));
  if (record == nullptr || !record->topLevel) return;
  record->minimum = minimum;
  record->maximum = maximum;
}

int Win32Backend::ShowCommand(const Win32Window& window) {
  return window.state == wsMinimized   ? SW_SHOWMINIMIZED
         : window.state == wsMaximized ? SW_SHOWMAXIMIZED
                                       : SW_SHOWNORMAL;
}

void Win32Backend::SetNativeWindowState(HWND window, TWindowState state) {
  Win32Window* record = Record(ToWin32<::HWND>(window));
  if (record == nullptr || !record->topLevel || record->state == state) return;
  record->state = state;
  if (IsWindowVisible(record->handle) != FALSE) {
    ShowWindow(record->handle, state == wsMinimized ? SW_MINIMIZE : state == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
  }
}

void Win32Backend::SetNativeFullScreen(HWND window, bool fullScreen) {
  Win32Window* record = Record(ToWin32<::HWND>(window));
  if (record == nullptr || !record->topLevel || record->fullScreen == fullScreen) return;
  record->fullScreen = fullScreen;
  const ::HWND handle = record->handle;
  if (!fullScreen) {
    ::SetWindowLongA(handle, GWL_STYLE, record->restoreStyle);
    SetWindowPlacement(handle, &record->restorePlacement);
    SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return;
  }
  // A borderless window the size of its monitor: what the system treats as full screen.
  record->restoreStyle = ::GetWindowLongA(handle, GWL_STYLE);
  record->restorePlacement.length = sizeof record->restorePlacement;
  GetWindowPlacement(handle, &record->restorePlacement);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST), &monitor);
  ::SetWindowLongA(handle, GWL_STYLE, (record->restoreStyle & ~static_cast<LONG>(WS_OVERLAPPEDWINDOW)) | WS_POPUP);
  const RECT& r = monitor.rcMonitor;
  SetWindowPos(handle, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
}

int Win32Backend::ScreenResolution() {
  using GetSystemDpi = UINT(WINAPI*)();
  if (const auto get = UserFunction<GetSystemDpi>("GetDpiForSystem")) return static_cast<int>(get());
  const ::HDC screen = ::GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

TRect Win32Backend::ScreenWorkArea() {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return TRect{area.left, area.top, area.right, area.bottom};
}

TSize Win32Backend::GetMaxDrawableSize(HDC dc, HGLRC context) { return wgl_.MaxViewport(ToWin32<::HDC>(dc), context); }

void Win32Backend::ReportState(Win32Window& window, WPARAM sizeType) {
  const TWindowState state = StateOfSize(sizeType);
  if (!window.topLevel || state == window.state || sizeType > SIZE_MAXIMIZED) return;
  window.state = state;
  window.sink->StateChanged(state);
}

std::optional<LRESULT> Win32Backend::HandleLayoutMessage(Win32Window& window, UINT message, WPARAM wParam,
                                                         LPARAM lParam) {
  switch (message) {
    case WM_GETMINMAXINFO: {
      auto& info = *reinterpret_cast<MINMAXINFO*>(lParam);
      if (window.minimum.cx > 0) info.ptMinTrackSize.x = window.minimum.cx;
      if (window.minimum.cy > 0) info.ptMinTrackSize.y = window.minimum.cy;
      if (window.maximum.cx > 0) info.ptMaxTrackSize.x = info.ptMaxSize.x = window.maximum.cx;
      if (window.maximum.cy > 0) info.ptMaxTrackSize.y = info.ptMaxSize.y = window.maximum.cy;
      return 0;
    }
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

}  // namespace plat::win32
