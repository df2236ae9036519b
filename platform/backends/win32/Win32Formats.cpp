// The Win32 backend's pixel formats and contexts by attribute lists, on the device contexts
// of its own windows: the WGL driver's.
#include <string>

#include "Win32Backend.h"

namespace plat::win32 {

std::string Win32Backend::wglGetExtensionsStringARB(HDC dc) {
  return OwnDC(dc) ? connection_.Wgl().Extensions() : std::string();
}

bool Win32Backend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  count = 0;
  return OwnDC(dc) && connection_.Wgl().ChooseByAttributes(ToWin32<::HDC>(dc), attributes, formats, count);
}

bool Win32Backend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                                std::span<int> values) {
  return OwnDC(dc) && connection_.Wgl().FormatAttributes(ToWin32<::HDC>(dc), format, attributes, values);
}

int Win32Backend::GetPixelFormat(HDC dc) { return OwnDC(dc) ? ::GetPixelFormat(ToWin32<::HDC>(dc)) : 0; }

HGLRC Win32Backend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  return OwnDC(dc) ? connection_.Wgl().CreateContext(ToWin32<::HDC>(dc), share, attributes) : 0;
}

bool Win32Backend::wglSwapIntervalEXT(int interval) { return connection_.Wgl().SetSwapInterval(interval); }

int Win32Backend::wglGetSwapIntervalEXT() { return connection_.Wgl().SwapInterval(); }

GLProc Win32Backend::wglGetProcAddress(const char* name) { return connection_.Wgl().ProcAddress(name); }

HDC Win32Backend::wglGetCurrentDC() { return FromWin32(::wglGetCurrentDC()); }

}  // namespace plat::win32
