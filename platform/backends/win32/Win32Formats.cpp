// The Win32 backend's pixel formats and contexts by attribute lists, on the device contexts
// of its own windows: the WGL driver's.
#include <string>

#include "Win32Backend.h"

namespace plat::win32 {

bool Win32Backend::OwnDC(HDC dc) { return dc != 0 && Record(::WindowFromDC(ToWin32<::HDC>(dc))) != nullptr; }

std::string Win32Backend::wglGetExtensionsStringARB(HDC dc) { return OwnDC(dc) ? wgl_.Extensions() : std::string(); }

bool Win32Backend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  count = 0;
  return OwnDC(dc) && wgl_.ChooseByAttributes(ToWin32<::HDC>(dc), attributes, formats, count);
}

bool Win32Backend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                                std::span<int> values) {
  return OwnDC(dc) && wgl_.FormatAttributes(ToWin32<::HDC>(dc), format, attributes, values);
}

int Win32Backend::GetPixelFormat(HDC dc) { return OwnDC(dc) ? ::GetPixelFormat(ToWin32<::HDC>(dc)) : 0; }

HGLRC Win32Backend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  return OwnDC(dc) ? wgl_.CreateContext(ToWin32<::HDC>(dc), share, attributes) : 0;
}

bool Win32Backend::wglSwapIntervalEXT(int interval) { return wgl_.SetSwapInterval(interval); }

int Win32Backend::wglGetSwapIntervalEXT() { return wgl_.SwapInterval(); }

GLProc Win32Backend::wglGetProcAddress(const char* name) { return wgl_.ProcAddress(name); }

HDC Win32Backend::wglGetCurrentDC() { return FromWin32(::wglGetCurrentDC()); }

}  // namespace plat::win32
