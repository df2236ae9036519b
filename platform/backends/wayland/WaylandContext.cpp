// Device contexts, pixel formats, palettes and OpenGL contexts of the Wayland backend. A
// window's device context stands for the window itself; its one pixel format is the
// backend's EGL configuration, and its EGL surface is made when a context is first made
// current on it.
#include <algorithm>
#include <utility>

#include "WaylandBackend.h"

namespace plat::wayland {

HDC WaylandBackend::GetDC(HWND window) {
  const WaylandWindow* found = FindWindow(window);
  return found == nullptr ? 0 : found->dc;
}

// The window keeps its own device context, so releasing it only confirms the pair.
int WaylandBackend::ReleaseDC(HWND window, HDC dc) {
  const WaylandWindow* found = FindWindow(window);
  return found != nullptr && found->dc == dc ? 1 : 0;
}

int WaylandBackend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  if (FindWindowByDC(dc) == nullptr) return 0;
  if (descriptor == nullptr) return 1;
  if (format != 1 || size < sizeof(PixelFormatDescriptor)) return 0;
  *descriptor = egl_->Describe();
  return 1;
}

// The configuration was chosen for the whole backend; there is nothing left to choose.
int WaylandBackend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* /*descriptor*/) {
  return FindWindowByDC(dc) != nullptr ? 1 : 0;
}

bool WaylandBackend::SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* /*descriptor*/) {
  WaylandWindow* window = FindWindowByDC(dc);
  if (window == nullptr || format != 1) return false;
  // Like Win32, a window takes its pixel format once; the same one again changes nothing.
  if (window->pixelFormat != 0) return window->pixelFormat == format;
  window->pixelFormat = format;
  return true;
}

// The buffers are true colour: palettes are only kept in the books.
HPALETTE WaylandBackend::CreatePalette(const LogPalette* palette) {
  if (palette == nullptr) return 0;
  const HPALETTE handle = nextPalette_++;
  palettes_.insert(handle);
  return handle;
}

HPALETTE WaylandBackend::SelectPalette(HDC dc, HPALETTE palette, bool /*forceBackground*/) {
  WaylandWindow* window = FindWindowByDC(dc);
  if (window == nullptr) return 0;
  return std::exchange(window->selectedPalette, palette);
}

unsigned WaylandBackend::RealizePalette(HDC /*dc*/) { return 0; }

bool WaylandBackend::DeleteObject(HPALETTE object) { return palettes_.erase(object) != 0; }

HGLRC WaylandBackend::wglCreateContext(HDC dc) {
  if (FindWindowByDC(dc) == nullptr) return 0;
  const EGLContext context = egl_->CreateContext();
  if (context == EGL_NO_CONTEXT) return 0;
  const HGLRC handle = nextContext_++;
  contexts_.emplace(handle, context);
  return handle;
}

bool WaylandBackend::wglDeleteContext(HGLRC context) {
  const auto it = contexts_.find(context);
  if (it == contexts_.end()) return false;
  // As on Win32, deleting the current context leaves the thread without one.
  if (current_ == context) current_ = 0;
  egl_->DestroyContext(it->second);
  for (core::WindowRecord* record : Windows().InCreationOrder()) {
    auto& window = static_cast<WaylandWindow&>(*record);
    if (window.lastContext != context) continue;
    window.lastContext = 0;
    window.frameHeld = false;
  }
  contexts_.erase(it);
  return true;
}

bool WaylandBackend::EnsureEglSurface(WaylandWindow& window) {
  if (window.eglSurface != EGL_NO_SURFACE) return true;
  if (window.eglWindow == nullptr) {
    window.eglWindow = wl_egl_window_create(window.surface, window.BufferSize().cx, window.BufferSize().cy);
    if (window.eglWindow == nullptr) return false;
  }
  window.eglSurface = egl_->CreateWindowSurface(reinterpret_cast<EGLNativeWindowType>(window.eglWindow));
  return window.eglSurface != EGL_NO_SURFACE;
}

// The driver keeps the size of a back buffer it has taken (when a context was made current
// on the window, or after a swap) until that buffer is swapped, so the frame drawn next would
// still come at the old size. Before the window's first picture, as when a form lays out its
// views after their contexts were made, the surface is made anew at the new size; later that
// would take the picture on the screen with it, and the frame waits for its tree instead
// (FramePresented).
void WaylandBackend::ResizeEglWindow(WaylandWindow& window) {
  if (window.eglWindow == nullptr) return;
  const TSize size = window.BufferSize();
  wl_egl_window_resize(window.eglWindow, size.cx, size.cy, 0, 0);
  if (window.hasPicture || window.eglSurface == EGL_NO_SURFACE || egl_->SurfaceSize(window.eglSurface) == size) return;
  const bool bound = egl_->BoundSurface() == window.eglSurface;
  const EGLContext context = egl_->BoundContext();
  egl_->DestroySurface(window.eglSurface);
  window.eglSurface = egl_->CreateWindowSurface(reinterpret_cast<EGLNativeWindowType>(window.eglWindow));
  window.frameHeld = false;
  if (bound && window.eglSurface != EGL_NO_SURFACE) egl_->MakeCurrent(window.eglSurface, context);
  InvalidateRect(window.handle, nullptr, false);
}

bool WaylandBackend::wglMakeCurrent(HDC dc, HGLRC context) {
  current_ = 0;
  currentDC_ = 0;
  if (context == 0) return true;
  WaylandWindow* window = FindWindowByDC(dc);
  const auto it = contexts_.find(context);
  // As on Win32, a failure leaves the thread without a current context.
  if (window == nullptr || it == contexts_.end() || !EnsureEglSurface(*window) ||
      !egl_->MakeCurrent(window->eglSurface, it->second)) {
    return false;
  }
  current_ = context;
  currentDC_ = dc;
  window->lastContext = context;
  return true;
}

HGLRC WaylandBackend::wglGetCurrentContext() { return current_; }

// The window's surface bound to the context last made current on it, for a swap.
bool WaylandBackend::BindForPresent(WaylandWindow& window) {
  const auto context = contexts_.find(window.lastContext);
  return context != contexts_.end() && egl_->MakeCurrent(window.eglSurface, context->second);
}

// After a present on another window, the program's current context is bound again where
// the program made it current.
void WaylandBackend::RebindCurrent() {
  WaylandWindow* window = FindWindowByDC(currentDC_);
  const auto context = contexts_.find(current_);
  if (window != nullptr && context != contexts_.end()) egl_->MakeCurrent(window->eglSurface, context->second);
}

}  // namespace plat::wayland
