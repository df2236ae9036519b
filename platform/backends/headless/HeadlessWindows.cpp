// Native windows of the headless backend: records in the core's books, an OpenGL buffer for
// each window with its own device context, made again at every change of size, and the
// first paint when a window comes into view.
#include "HeadlessCapture.h"
#include "HeadlessGL.h"
#include "HeadlessWindow.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"
#include "platform/headless/HeadlessBackend.h"

namespace plat::headless {

HWND HeadlessBackend::CreateNativeWindow(const WindowParams& params, WindowSink& sink) {
  const HWND handle = BookkeepingBackend::CreateNativeWindow(params, sink);
  // A window that comes into view asks for its first paint, with its children.
  if (HeadlessWindow* w = FindWindow(handle); w != nullptr && Windows().Viewable(*w)) InvalidateTree(handle);
  return handle;
}

std::unique_ptr<core::WindowRecord> HeadlessBackend::MakeWindow(const WindowParams& params) {
  auto record = std::make_unique<HeadlessWindow>();
  record->handle = nextWindow_++;
  record->shown = params.parent != 0 && (params.style & WS_VISIBLE) != 0;
  record->MakeBuffer(*gl_, params);
  return record;
}

void HeadlessBackend::DestroyWindowTree(core::WindowRecord& /*root*/) {}

void HeadlessBackend::ReleaseWindow(core::WindowRecord& window) {
  auto& w = static_cast<HeadlessWindow&>(window);
  // A window that goes before the loop ends can only say that its frame is not saved.
  try {
    capture_->SaveLastFrame(*gl_, w);
  } catch (const Exception& error) {
    WriteDiagnostic(error.what());
  }
  w.DestroyBuffer(*gl_);
}

void HeadlessBackend::ShowWindow(core::WindowRecord& window, bool visible) {
  const bool was = window.shown;
  window.shown = visible;
  if (visible && !was && Windows().Viewable(window)) InvalidateTree(window.handle);
}

void HeadlessBackend::MoveWindow(core::WindowRecord& window) { static_cast<HeadlessWindow&>(window).FollowSize(*gl_); }

void HeadlessBackend::SetNativeWindowText(HWND /*window*/, std::string_view /*text*/) {}

void HeadlessBackend::FillRect(HDC /*dc*/, const TRect& /*rect*/, TColor /*rgb*/) {}

void HeadlessBackend::ShowMessageBox(std::string_view /*text*/, std::string_view /*caption*/) {}

void HeadlessBackend::FullScreenRequested(core::WindowRecord& window) {
  const TRect screen = ScreenWorkArea();
  const TBounds to = window.fullScreen
                         ? TBounds{screen.Left, screen.Top, screen.Right - screen.Left, screen.Bottom - screen.Top}
                         : window.restoreBounds;
  MovedBySystem(window, to.Left, to.Top, to.Width, to.Height);
  MoveWindow(window);
}

}  // namespace plat::headless
