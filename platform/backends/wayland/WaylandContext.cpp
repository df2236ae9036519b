// Pixel formats and OpenGL contexts of the Wayland backend. A window's one pixel format is
// the backend's EGL configuration, and its EGL surface is made when a context is first made
// current on it.
#include <algorithm>
#include <utility>

#include "EglFormats.h"
#include "WaylandBackend.h"

namespace plat::wayland {

int WaylandBackend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  if (FindWindowByDC<WaylandWindow>(dc) == nullptr) return 0;
  if (descriptor == nullptr) return 1;
  if (format != 1 || size < sizeof(PixelFormatDescriptor)) return 0;
  *descriptor = Formats().FormatCount() == 1 ? gl_.Describe(1) : egl::WithoutOpenGL();
  return 1;
}

// The configuration was chosen for the whole backend; there is nothing left to choose.
int WaylandBackend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* /*descriptor*/) {
  return FindWindowByDC<WaylandWindow>(dc) != nullptr ? 1 : 0;
}

bool WaylandBackend::TakePixelFormat(core::WindowRecord& /*window*/, int format) { return format == 1; }

HGLRC WaylandBackend::wglCreateContext(HDC dc) {
  if (FindWindowByDC<WaylandWindow>(dc) == nullptr) return 0;
  const HostGL::Scope ours(hostGL_, HostGL::Until::kProgramReleases);
  return gl_.Create(connection_->EglDisplay().Config(), 0, nullptr);
}

// The windows that presented with the context lose it too.
bool WaylandBackend::wglDeleteContext(HGLRC context) {
  const HostGL::Scope ours(hostGL_, HostGL::Until::kProgramReleases);
  if (!gl_.Delete(context)) return false;
  for (core::WindowRecord* record : Windows().InCreationOrder()) {
    auto& window = static_cast<WaylandWindow&>(*record);
    if (window.lastContext != context) continue;
    window.lastContext = 0;
    window.frameHeld = false;
  }
  return true;
}

bool EnsureEglSurface(WaylandWindow& window) {
  if (window.eglSurface != EGL_NO_SURFACE) return true;
  if (window.eglWindow == nullptr) {
    window.eglWindow = wl_egl_window_create(window.surface, window.BufferSize().cx, window.BufferSize().cy);
    if (window.eglWindow == nullptr) return false;
  }
  Egl& egl = window.backend->Connection().EglDisplay();
  window.eglSurface = egl.CreateWindowSurface(reinterpret_cast<EGLNativeWindowType>(window.eglWindow));
  return window.eglSurface != EGL_NO_SURFACE;
}

// The driver keeps the size of a back buffer it has taken (when a context was made current
// on the window, or after a swap) until that buffer is swapped, so the frame drawn next would
// still come at the old size. Before the window's first picture, as when a form lays out its
// views after their contexts were made, the surface is made anew at the new size; later that
// would take the picture on the screen with it, and the frame waits for its tree instead
// (FramePresented).
void ResizeEglWindow(WaylandWindow& window) {
  if (window.eglWindow == nullptr) return;
  const TSize size = window.BufferSize();
  wl_egl_window_resize(window.eglWindow, size.cx, size.cy, 0, 0);
  Egl& egl = window.backend->Connection().EglDisplay();
  if (window.hasPicture || window.eglSurface == EGL_NO_SURFACE || egl.SurfaceSize(window.eglSurface) == size) return;
  egl::Driver& gl = window.backend->Driver();
  const bool bound = gl.Bound().draw == window.eglSurface;
  const EGLContext context = gl.Bound().context;
  gl.DestroySurface(window.eglSurface);
  window.eglSurface = egl.CreateWindowSurface(reinterpret_cast<EGLNativeWindowType>(window.eglWindow));
  window.frameHeld = false;
  if (bound && window.eglSurface != EGL_NO_SURFACE) gl.Bind(window.eglSurface, window.eglSurface, context);
  window.backend->InvalidateRect(window.handle, nullptr, false);
}

bool WaylandBackend::wglMakeCurrent(HDC dc, HGLRC context) {
  const HostGL::Scope ours(hostGL_, HostGL::Until::kProgramReleases);
  gl_.SetCurrent(0, 0);
  if (context == 0) return true;
  WaylandWindow* window = FindWindowByDC<WaylandWindow>(dc);
  const EGLContext* native = gl_.Native(context);
  // As on Win32, a failure leaves the thread without a current context.
  if (window == nullptr || native == nullptr || !EnsureEglSurface(*window) ||
      !gl_.Bind(window->eglSurface, window->eglSurface, *native)) {
    return false;
  }
  gl_.SetCurrent(context, dc);
  window->lastContext = context;
  return true;
}

HGLRC WaylandBackend::wglGetCurrentContext() { return gl_.Current(); }

// The window's surface bound to the context last made current on it, for a swap.
bool BindForPresent(WaylandWindow& window) {
  egl::Driver& gl = window.backend->Driver();
  const EGLContext* context = gl.Native(window.lastContext);
  return context != nullptr && gl.Bind(window.eglSurface, window.eglSurface, *context);
}

void WaylandBackend::RebindCurrent() {
  WaylandWindow* window = FindWindowByDC<WaylandWindow>(gl_.CurrentDC());
  const EGLContext* context = gl_.Native(gl_.Current());
  if (window != nullptr && context != nullptr) gl_.Bind(window->eglSurface, window->eglSurface, *context);
}

}  // namespace plat::wayland
