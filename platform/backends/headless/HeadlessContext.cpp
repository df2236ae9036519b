// The pixel format and OpenGL contexts of the headless backend, the Win32-named calls mapped
// onto EGL. A window's pixel formats are the EGL configs for pbuffers, number 1 the one its
// pbuffer starts with.
#include <algorithm>
#include <string>

#include "EglFormats.h"
#include "HeadlessGL.h"
#include "HeadlessWindow.h"
#include "platform/Diagnostics.h"
#include "platform/OpenGL.h"
#include "platform/headless/HeadlessBackend.h"

namespace plat::headless {

int HeadlessBackend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  const HeadlessWindow* window = FindWindowByDC<HeadlessWindow>(dc);
  if (window == nullptr) return 0;
  const bool withGL = window->surface != EGL_NO_SURFACE;
  // Without EGL there is format 1 alone, which has no OpenGL.
  const int count = withGL ? gl_->driver.FormatCount() : 1;
  if (descriptor == nullptr) return count;
  if (format < 1 || format > count || size < sizeof(PixelFormatDescriptor)) return 0;
  *descriptor = withGL ? gl_->driver.Describe(format) : egl::WithoutOpenGL();
  return count;
}

// The descriptor's request is met by format 1 as nearly as the headless backend can.
int HeadlessBackend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* /*descriptor*/) {
  return FindWindowByDC<HeadlessWindow>(dc) != nullptr ? 1 : 0;
}

bool HeadlessBackend::TakePixelFormat(core::WindowRecord& window, int format) {
  return static_cast<HeadlessWindow&>(window).TakeFormat(*gl_, format);
}

HGLRC HeadlessBackend::wglCreateContext(HDC dc) {
  const HeadlessWindow* window = FindWindowByDC<HeadlessWindow>(dc);
  if (window == nullptr) return 0;
  if (!window->HasBuffer()) {
    gl_->ReportFailureOnce();
    return 0;
  }
  const HGLRC context = gl_->driver.Create(window->config, 0, nullptr);
  if (context == 0) WriteDiagnostic("headless: no OpenGL context: " + gl_->driver.LastError());
  return context;
}

bool HeadlessBackend::wglDeleteContext(HGLRC context) { return gl_->driver.Delete(context); }

bool HeadlessBackend::wglMakeCurrent(HDC dc, HGLRC context) {
  if (gl_->display == nullptr) return context == 0;
  gl_->driver.SetCurrent(0, 0);
  if (context == 0) return true;
  const HeadlessWindow* window = FindWindowByDC<HeadlessWindow>(dc);
  const EGLContext* native = gl_->driver.Native(context);
  if (window == nullptr || native == nullptr || window->surface == EGL_NO_SURFACE) return false;
  // A refused binding leaves the thread without a current context, as WGL does.
  if (!gl_->driver.Bind(window->surface, window->surface, *native)) return false;
  gl_->driver.SetCurrent(context, dc);
  return true;
}

// The context bound to the program's window: none once that window's buffer is gone.
HGLRC HeadlessBackend::wglGetCurrentContext() {
  if (gl_->driver.Current() == 0) return 0;
  return gl_->driver.HandleOf(gl_->driver.Bound().context);
}

// A pbuffer has no back buffer: presenting is finishing what was drawn into it.
bool HeadlessBackend::SwapBuffers(HDC dc) {
  HeadlessWindow* window = FindWindowByDC<HeadlessWindow>(dc);
  if (window == nullptr) return false;
  if (window->surface != EGL_NO_SURFACE && wglGetCurrentContext() != 0 && gl_->driver.Bound().draw == window->surface) {
    glFlush();
    CountFrame(*window);
  }
  return true;
}

GLProc HeadlessBackend::wglGetProcAddress(const char* name) {
  return wglGetCurrentContext() == 0 ? nullptr : gl_->driver.ProcAddress(name);
}

int HeadlessBackend::ScreenResolution() { return 96; }

TRect HeadlessBackend::ScreenWorkArea() { return TRect{0, 0, 1024, 768}; }

// The smaller of the largest viewport, asked of the context on the window's own buffer, and
// the largest pbuffer.
TSize HeadlessBackend::GetMaxDrawableSize(HDC dc, HGLRC context) {
  const HeadlessWindow* window = FindWindowByDC<HeadlessWindow>(dc);
  if (window == nullptr || gl_->driver.Native(context) == nullptr || window->surface == EGL_NO_SURFACE) return {};
  const EGLDisplay display = gl_->display->Handle();
  EGLint bufferWidth = 0;
  EGLint bufferHeight = 0;
  eglGetConfigAttrib(display, window->config, EGL_MAX_PBUFFER_WIDTH, &bufferWidth);
  eglGetConfigAttrib(display, window->config, EGL_MAX_PBUFFER_HEIGHT, &bufferHeight);
  const TSize viewport = gl_->driver.MaxViewport(window->surface, context);
  return TSize{std::min(viewport.cx, bufferWidth), std::min(viewport.cy, bufferHeight)};
}

}  // namespace plat::headless
