// The WGL driver's contexts: made for a device context's pixel format, of the version,
// profile and flags that WGL_ARB_create_context asks for, sharing; the swap interval through
// WGL_EXT_swap_control; entry points; the largest viewport.
#include <cstdint>
#include <string>

#include "WglDriver.h"
// After <windows.h>, which the driver's header includes.
#include <GL/gl.h>

namespace plat::win32 {

HGLRC WglDriver::CreateContext(::HDC dc) {
  SetLastError(0);
  ::HGLRC context = ::wglCreateContext(dc);
  return context != nullptr ? FromWin32(context) : Failed(HGLRC{0});
}

HGLRC WglDriver::CreateContext(::HDC dc, HGLRC share, const int* attributes) {
  if (Wgl().createContextAttribs == nullptr) return Fail("the driver has no WGL_ARB_create_context", HGLRC{0});
  SetLastError(0);
  ::HGLRC context = wgl_.createContextAttribs(dc, ToWin32<::HGLRC>(share), attributes);
  return context != nullptr ? FromWin32(context) : Failed(HGLRC{0});
}

bool WglDriver::SetSwapInterval(int interval) {
  if (::wglGetCurrentContext() == nullptr || Wgl().swapInterval == nullptr) return false;
  return wgl_.swapInterval(interval) != FALSE || Failed(false);
}

int WglDriver::SwapInterval() {
  if (::wglGetCurrentContext() == nullptr || Wgl().getSwapInterval == nullptr) return 0;
  return wgl_.getSwapInterval();
}

// wglGetProcAddress gives small numbers instead of null on some drivers, and nothing for
// the functions of OpenGL 1.1, which opengl32.dll exports itself.
GLProc WglDriver::ProcAddress(const char* name) {
  if (::wglGetCurrentContext() == nullptr) return nullptr;
  const auto address = reinterpret_cast<std::intptr_t>(::wglGetProcAddress(name));
  if (address > 3 || address < -1) return reinterpret_cast<GLProc>(address);
  return reinterpret_cast<GLProc>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("opengl32.dll"), name)));
}

TSize WglDriver::MaxViewport(::HDC dc, HGLRC context) {
  const ::HDC currentDC = ::wglGetCurrentDC();
  const ::HGLRC current = ::wglGetCurrentContext();
  GLint dims[2] = {0, 0};
  if (::wglMakeCurrent(dc, ToWin32<::HGLRC>(context)) != FALSE) {
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
  }
  ::wglMakeCurrent(currentDC, current);
  return TSize{static_cast<int>(dims[0]), static_cast<int>(dims[1])};
}

}  // namespace plat::win32
