// The Win32-named OpenGL operations, once for every backend that keeps books: the window of
// the device context gives its surface, and the backend's GL driver answers.
#include "GLForwardingBackend.h"

namespace plat::core {
namespace {

const GLSurface* Given(const std::optional<GLSurface>& surface) { return surface ? &*surface : nullptr; }

}  // namespace

std::optional<GLSurface> GLForwardingBackend::SurfaceByDC(HDC dc) {
  WindowRecord* window = Windows().FindByDC(dc);
  if (window == nullptr) return std::nullopt;
  return SurfaceOf(*window);
}

int GLForwardingBackend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  return GL().DescribeFormat(Given(SurfaceByDC(dc)), format, size, descriptor);
}

int GLForwardingBackend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) {
  return GL().ChooseFormat(Given(SurfaceByDC(dc)), descriptor);
}

bool GLForwardingBackend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats,
                                                  unsigned& count) {
  count = 0;
  return GL().ChooseFormats(Given(SurfaceByDC(dc)), attributes, formats, count);
}

bool GLForwardingBackend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                                       std::span<int> values) {
  return GL().FormatAttributes(Given(SurfaceByDC(dc)), format, attributes, values);
}

std::string GLForwardingBackend::wglGetExtensionsStringARB(HDC dc) { return GL().Extensions(Given(SurfaceByDC(dc))); }

HGLRC GLForwardingBackend::wglCreateContext(HDC dc) { return GL().CreateContext(Given(SurfaceByDC(dc))); }

HGLRC GLForwardingBackend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  return GL().CreateContext(Given(SurfaceByDC(dc)), share, attributes);
}

bool GLForwardingBackend::wglDeleteContext(HGLRC context) { return GL().DeleteContext(context); }

bool GLForwardingBackend::wglMakeCurrent(HDC dc, HGLRC context) {
  WindowRecord* window = context == 0 ? nullptr : Windows().FindByDC(dc);
  if (window == nullptr || !GL().HasContext(context)) return GL().MakeCurrent(Given(SurfaceByDC(dc)), context);
  PrepareToBind(*window);
  const GLSurface surface = SurfaceOf(*window);
  return GL().MakeCurrent(&surface, context);
}

HGLRC GLForwardingBackend::wglGetCurrentContext() { return GL().CurrentContext(); }

HDC GLForwardingBackend::wglGetCurrentDC() { return GL().CurrentDC(); }

bool GLForwardingBackend::SwapBuffers(HDC dc) {
  WindowRecord* window = Windows().FindByDC(dc);
  if (window == nullptr) return GL().Swap(nullptr);
  const GLSurface surface = SurfaceOf(*window);
  if (!GL().Swap(&surface)) return false;
  Presented(*window);
  return true;
}

bool GLForwardingBackend::wglSwapIntervalEXT(int interval) {
  return GL().SetSwapInterval(Given(SurfaceByDC(GL().CurrentDC())), interval);
}

int GLForwardingBackend::wglGetSwapIntervalEXT() { return GL().SwapInterval(Given(SurfaceByDC(GL().CurrentDC()))); }

GLProc GLForwardingBackend::wglGetProcAddress(const char* name) { return GL().ProcAddress(name); }

TSize GLForwardingBackend::GetMaxDrawableSize(HDC dc, HGLRC context) {
  return GL().MaxDrawableSize(Given(SurfaceByDC(dc)), context);
}

std::string GLForwardingBackend::LastErrorText() { return GL().LastError(); }

}  // namespace plat::core
