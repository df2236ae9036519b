// Native windows of the headless backend: records in the core's books, an OpenGL buffer for
// each window with its own device context, made again at every change of size, and the
// first paint when a window comes into view.
#include "HeadlessGL.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"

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
  // Without EGL the window still exists; its context fails later, saying why.
  if ((params.classStyle & CS_OWNDC) != 0 && gl_->Ready()) {
    record->config = gl_->driver.Config(1);
    record->surface = gl_->MakeBuffer(record->config, params.width, params.height);
    record->surfaceWidth = params.width;
    record->surfaceHeight = params.height;
  }
  return record;
}

void HeadlessBackend::DestroyWindowTree(core::WindowRecord& /*root*/) {}

void HeadlessBackend::ReleaseWindow(core::WindowRecord& window) {
  auto& w = static_cast<HeadlessWindow&>(window);
  // A window that goes before the loop ends can only say that its frame is not saved.
  try {
    SaveLastFrame(w);
  } catch (const Exception& error) {
    WriteDiagnostic(error.what());
  }
  if (w.surface != EGL_NO_SURFACE) gl_->DestroyBuffer(w.surface);
  w.surface = EGL_NO_SURFACE;
}

void HeadlessBackend::ShowWindow(core::WindowRecord& window, bool visible) {
  const bool was = window.shown;
  window.shown = visible;
  if (visible && !was && Windows().Viewable(window)) InvalidateTree(window.handle);
}

// A pbuffer keeps its size, so a resized window gets a new one; a context drawing into
// the old one moves over with it.
void HeadlessBackend::MoveWindow(core::WindowRecord& window) {
  auto& w = static_cast<HeadlessWindow&>(window);
  if (w.surface == EGL_NO_SURFACE || (w.width == w.surfaceWidth && w.height == w.surfaceHeight)) return;
  const EGLSurface replaced = w.surface;
  const bool current = gl_->driver.Bound().draw == replaced;
  const EGLContext context = gl_->driver.Bound().context;
  w.surface = gl_->MakeBuffer(w.config, w.width, w.height);
  w.surfaceWidth = w.width;
  w.surfaceHeight = w.height;
  if (current && w.surface != EGL_NO_SURFACE) gl_->driver.Bind(w.surface, w.surface, context);
  gl_->DestroyBuffer(replaced);
  // Its frame went with the old buffer.
  w.frameUnsaved = false;
}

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
