// Device contexts, the pixel format, palettes and OpenGL contexts of the headless backend,
// the Win32-named calls mapped onto EGL. A window's device context stands for the window;
// its pixel formats are the EGL configs for pbuffers, number 1 the one its pbuffer starts with.
#include <algorithm>
#include <string>
#include <utility>

#include "EglConfig.h"
#include "EglError.h"
#include "HeadlessGL.h"
#include "platform/Diagnostics.h"
#include "platform/OpenGL.h"

namespace plat::headless {

HDC HeadlessBackend::GetDC(HWND window) {
  const HeadlessWindow* found = FindWindow(window);
  return found == nullptr ? 0 : found->dc;
}

// The window keeps its own device context, so releasing it only confirms the pair.
int HeadlessBackend::ReleaseDC(HWND window, HDC dc) {
  const HeadlessWindow* found = FindWindow(window);
  return found != nullptr && found->dc == dc ? 1 : 0;
}

int HeadlessBackend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  const HeadlessWindow* window = FindWindowByDC(dc);
  if (window == nullptr) return 0;
  // Without EGL there is format 1 alone, which has no OpenGL.
  const int count = window->surface != EGL_NO_SURFACE ? static_cast<int>(gl_->formats.size()) : 1;
  if (descriptor == nullptr) return count;
  if (format < 1 || format > count || size < sizeof(PixelFormatDescriptor)) return 0;
  PixelFormatDescriptor d;
  d.nSize = sizeof(PixelFormatDescriptor);
  d.nVersion = 1;
  d.dwFlags = PFD_DRAW_TO_WINDOW;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cColorBits = 24;
  d.cRedBits = d.cGreenBits = d.cBlueBits = 8;
  d.cRedShift = 16;
  d.cGreenShift = 8;
  d.iLayerType = PFD_MAIN_PLANE;
  if (window->surface != EGL_NO_SURFACE) {
    const egl::ConfigBits bits = egl::DescribeConfig(gl_->display->Handle(), gl_->Config(format));
    // What the view asks for; the pbuffer's one buffer stands in for both (see the header).
    d.dwFlags |= PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    d.cAlphaBits = static_cast<std::uint8_t>(bits.alpha);
    d.cDepthBits = static_cast<std::uint8_t>(bits.depth);
    d.cStencilBits = static_cast<std::uint8_t>(bits.stencil);
  }
  *descriptor = d;
  return count;
}

// The descriptor's request is met by format 1 as nearly as the headless backend can.
int HeadlessBackend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* /*descriptor*/) {
  return FindWindowByDC(dc) != nullptr ? 1 : 0;
}

// A pbuffer's config is fixed, so a window that takes another format gets a new one; no
// context can be drawing into the old one yet, as the format is set before any is made.
bool HeadlessBackend::SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* /*descriptor*/) {
  HeadlessWindow* window = FindWindowByDC(dc);
  if (window == nullptr) return false;
  // Like Win32, a window takes its pixel format once; the same one again changes nothing.
  if (window->pixelFormat != 0) return window->pixelFormat == format;
  if (window->surface == EGL_NO_SURFACE) {
    if (format != 1) return Fail("the window has no OpenGL buffer: " + gl_->failure, false);
  } else if (const EGLConfig config = gl_->Config(format); config == nullptr) {
    return Fail("no pixel format " + std::to_string(format), false);
  } else if (config != window->config) {
    const EGLSurface buffer = gl_->MakeBuffer(config, window->surfaceWidth, window->surfaceHeight);
    if (buffer == EGL_NO_SURFACE) return Fail(egl::Failure("eglCreatePbufferSurface"), false);
    gl_->DestroyBuffer(std::exchange(window->surface, buffer));
    window->config = config;
  }
  window->pixelFormat = format;
  return true;
}

// The buffers are RGBA: palettes are only kept in the books.
HPALETTE HeadlessBackend::CreatePalette(const LogPalette* palette) {
  if (palette == nullptr) return 0;
  const HPALETTE handle = nextPalette_++;
  palettes_.insert(handle);
  return handle;
}

HPALETTE HeadlessBackend::SelectPalette(HDC dc, HPALETTE palette, bool /*forceBackground*/) {
  HeadlessWindow* window = FindWindowByDC(dc);
  return window == nullptr ? 0 : std::exchange(window->selectedPalette, palette);
}

unsigned HeadlessBackend::RealizePalette(HDC /*dc*/) { return 0; }

bool HeadlessBackend::DeleteObject(HPALETTE object) { return palettes_.erase(object) != 0; }

HGLRC HeadlessBackend::wglCreateContext(HDC dc) {
  const HeadlessWindow* window = FindWindowByDC(dc);
  if (window == nullptr) return 0;
  if (window->surface == EGL_NO_SURFACE) {
    // Said once: every view would say the same.
    if (!gl_->failure.empty() && !std::exchange(gl_->failureReported, true)) {
      WriteDiagnostic("headless: no OpenGL: " + gl_->failure);
    }
    return 0;
  }
  const EGLContext context = egl::CreateDesktopContext(gl_->display->Handle(), window->config);
  if (context == EGL_NO_CONTEXT) {
    WriteDiagnostic("headless: no OpenGL context: " + egl::Failure("eglCreateContext"));
    return 0;
  }
  const HGLRC handle = nextContext_++;
  gl_->contexts.emplace(handle, context);
  return handle;
}

bool HeadlessBackend::wglDeleteContext(HGLRC context) {
  const auto it = gl_->contexts.find(context);
  if (it == gl_->contexts.end()) return false;
  // As on Win32, deleting the current context leaves the thread without one.
  if (gl_->bound.context == it->second) gl_->Bind(EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(gl_->display->Handle(), it->second);
  gl_->contexts.erase(it);
  return true;
}

// A release is kept in the books and left to EGL only when another context is made
// current or the context goes: SwapBuffers has flushed the frame, and binding the same pair
// again every frame would cost as much as drawing a simple one.
bool HeadlessBackend::wglMakeCurrent(HDC dc, HGLRC context) {
  if (gl_->display == nullptr) return context == 0;
  gl_->released = true;
  if (context == 0) return true;
  const HeadlessWindow* window = FindWindowByDC(dc);
  const auto it = gl_->contexts.find(context);
  if (window == nullptr || it == gl_->contexts.end() || window->surface == EGL_NO_SURFACE) return false;
  const bool bound = gl_->bound.context == it->second && gl_->bound.draw == window->surface;
  if (!bound && !gl_->Bind(window->surface, window->surface, it->second)) {
    // A failed call leaves the thread without a current context, as WGL does.
    gl_->Bind(EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    return false;
  }
  gl_->released = false;
  return true;
}

HGLRC HeadlessBackend::wglGetCurrentContext() {
  const EGLContext current = gl_->bound.context;
  if (current == EGL_NO_CONTEXT || gl_->released) return 0;
  const auto it = std::find_if(gl_->contexts.begin(), gl_->contexts.end(),
                               [current](const auto& c) { return c.second == current; });
  return it == gl_->contexts.end() ? 0 : it->first;
}

// A pbuffer has no back buffer: presenting is finishing what was drawn into it.
bool HeadlessBackend::SwapBuffers(HDC dc) {
  HeadlessWindow* window = FindWindowByDC(dc);
  if (window == nullptr) return false;
  if (window->surface != EGL_NO_SURFACE && !gl_->released && gl_->bound.draw == window->surface) {
    glFlush();
    CountFrame(*window);
  }
  return true;
}

// EGL answers for any name, current context or not; as on Win32, nothing without one.
GLProc HeadlessBackend::wglGetProcAddress(const char* name) {
  if (wglGetCurrentContext() == 0) return nullptr;
  return reinterpret_cast<GLProc>(eglGetProcAddress(name));
}

int HeadlessBackend::ScreenResolution() { return 96; }

TRect HeadlessBackend::ScreenWorkArea() { return TRect{0, 0, 1024, 768}; }

// The smaller of the largest viewport and the largest pbuffer, asked of the context on the
// window's own buffer; the thread's binding is put back as it was.
TSize HeadlessBackend::GetMaxDrawableSize(HDC dc, HGLRC context) {
  const HeadlessWindow* window = FindWindowByDC(dc);
  const auto it = gl_->contexts.find(context);
  if (window == nullptr || it == gl_->contexts.end() || window->surface == EGL_NO_SURFACE) return {};
  const EGLDisplay display = gl_->display->Handle();
  EGLint bufferWidth = 0;
  EGLint bufferHeight = 0;
  eglGetConfigAttrib(display, window->config, EGL_MAX_PBUFFER_WIDTH, &bufferWidth);
  eglGetConfigAttrib(display, window->config, EGL_MAX_PBUFFER_HEIGHT, &bufferHeight);
  const HeadlessGL::Binding previous = gl_->bound;
  GLint viewport[2] = {0, 0};
  if (gl_->Bind(window->surface, window->surface, it->second)) glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  gl_->Bind(previous.draw, previous.read, previous.context);
  return TSize{std::min(viewport[0], bufferWidth), std::min(viewport[1], bufferHeight)};
}

}  // namespace plat::headless
