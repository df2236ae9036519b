// The testing backend's share of layout: constraints kept the way a window manager keeps
// them, a window manager's frame, state and resolution changes injected by tests, full
// screen, the screen and the largest frame; every call logged.
#include "platform/testing/CallLog.h"
#include "platform/testing/TestingBackend.h"

namespace plat::testing {
namespace {

std::string Size(TSize size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

constexpr const char* kStateNames[] = {"wsNormal", "wsMinimized", "wsMaximized"};

void Log(const std::string& entry) {
  if (CallLog::Instance().Recording()) CallLog::Instance().Add(entry);
}

}  // namespace

void TestingBackend::MoveBySystem(HWND window, int x, int y, int width, int height) {
  NativeWindow* w = Find(window);
  if (w == nullptr) return;
  if (w->parent == 0) w->KeepWithinConstraints(width, height);
  MovedBySystem(*w, x, y, width, height);
}

void TestingBackend::WindowMade(core::WindowRecord& window, const WindowParams& /*params*/) {
  // A window inside another program's has that program's frame, not one of its own.
  if (window.parent == 0 && window.foreignParent == 0) TakeFrameWithinOuterBounds(window, ScreenNow().frame);
}

void TestingBackend::ChangeFrameBySystem(HWND window, const TRect& frame) {
  NativeWindow* w = Find(window);
  if (w == nullptr || w->parent != 0 || w->frame == frame) return;
  TakeFrameWithinOuterBounds(*w, frame);
  w->boundsToReport = true;
}

void TestingBackend::ChangeStateBySystem(HWND window, TWindowState state) {
  if (NativeWindow* w = Find(window)) StateChangedBySystem(*w, state);
}

void TestingBackend::ChangeResolutionBySystem(HWND window, int dpi, const TRect& suggested) {
  if (NativeWindow* w = Find(window)) w->sink->ResolutionChanged(dpi, suggested);
}

void TestingBackend::SetNativeWindowConstraints(HWND window, TSize minimum, TSize maximum) {
  if (Find(window) != nullptr)
    Log("SetWindowConstraints(" + std::to_string(window) + ", " + Size(minimum) + ", " + Size(maximum) + ")");
  BookkeepingBackend::SetNativeWindowConstraints(window, minimum, maximum);
}

void TestingBackend::SetNativeWindowState(HWND window, TWindowState state) {
  if (Find(window) != nullptr) Log("SetWindowState(" + std::to_string(window) + ", " + kStateNames[state] + ")");
  BookkeepingBackend::SetNativeWindowState(window, state);
}

void TestingBackend::SetNativeFullScreen(HWND window, bool fullScreen) {
  if (Find(window) != nullptr) {
    Log("SetFullScreen(" + std::to_string(window) + ", " + (fullScreen ? "true" : "false") + ")");
  }
  BookkeepingBackend::SetNativeFullScreen(window, fullScreen);
}

void TestingBackend::FullScreenRequested(core::WindowRecord& window) {
  const TRect& screen = ScreenNow().area;
  const TBounds to = window.fullScreen
                         ? TBounds{screen.Left, screen.Top, screen.Right - screen.Left, screen.Bottom - screen.Top}
                         : window.restoreBounds;
  MovedBySystem(window, to.Left, to.Top, to.Width, to.Height);
}

int TestingBackend::ScreenResolution() { return ScreenNow().dpi; }

TRect TestingBackend::ScreenWorkArea() { return ScreenNow().area; }

TSize TestingBackend::GetMaxDrawableSize(HDC dc, HGLRC context) {
  const TSize size = GLForwardingBackend::GetMaxDrawableSize(dc, context);
  Log("GetMaxDrawableSize(" + std::to_string(dc) + ", " + std::to_string(context) + ") -> " + Size(size));
  return size;
}

}  // namespace plat::testing
