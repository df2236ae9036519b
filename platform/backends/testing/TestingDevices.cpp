// The testing backend's device contexts, pixel formats, palettes and the Win32-named context
// calls: each logged, refused as the test asks, then answered by the window's object, the
// books or the display's OpenGL (TestingGL) through them.
#include <string>

#include "TestingLog.h"
#include "platform/testing/TestingBackend.h"

namespace plat::testing {

HDC TestingBackend::GetDC(HWND window) {
  NativeWindow* w = Find(window);
  if (Fail().getDC || w == nullptr) {
    Log([&] { return "GetDC(" + Num(window) + ") -> 0"; });
    return 0;
  }
  const HDC dc = w->TakeDC();
  Log([&] { return "GetDC(" + Num(window) + ") -> " + Num(dc); });
  return dc;
}

int TestingBackend::ReleaseDC(HWND window, HDC dc) {
  Log([&] { return "ReleaseDC(" + Num(window) + ", " + Num(dc) + ")"; });
  NativeWindow* w = Find(window);
  return w != nullptr && w->GiveBackDC(dc) ? 1 : 0;
}

int TestingBackend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  Log([&] { return "DescribePixelFormat(" + Num(dc) + ", " + Int(format) + ", " + Num(size) + ")"; });
  return GLForwardingBackend::DescribePixelFormat(dc, format, size, descriptor);
}

int TestingBackend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) {
  const int format = GLForwardingBackend::ChoosePixelFormat(dc, descriptor);
  Log([&] { return "ChoosePixelFormat(" + Num(dc) + ") -> " + Int(format); });
  return format;
}

bool TestingBackend::SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* descriptor) {
  Log([&] { return "SetPixelFormat(" + Num(dc) + ", " + Int(format) + ")"; });
  return BookkeepingBackend::SetPixelFormat(dc, format, descriptor);
}

bool TestingBackend::TakePixelFormat(core::WindowRecord& /*window*/, int format) {
  return !Fail().setPixelFormat && Format(format) != nullptr;
}

HPALETTE TestingBackend::CreatePalette(const LogPalette* palette) {
  if (Fail().createPalette || palette == nullptr) {
    Log([&] { return "CreatePalette() -> 0"; });
    return 0;
  }
  const HPALETTE handle = BookkeepingBackend::CreatePalette(palette);
  Log([&] { return "CreatePalette(" + Num(palette->palNumEntries) + ") -> " + Num(handle); });
  return handle;
}

HPALETTE TestingBackend::SelectPalette(HDC dc, HPALETTE palette, bool forceBackground) {
  Log([&] { return "SelectPalette(" + Num(dc) + ", " + Num(palette) + ", " + Bool(forceBackground) + ")"; });
  return BookkeepingBackend::SelectPalette(dc, palette, forceBackground);
}

unsigned TestingBackend::RealizePalette(HDC dc) {
  Log([&] { return "RealizePalette(" + Num(dc) + ")"; });
  return BookkeepingBackend::RealizePalette(dc);
}

bool TestingBackend::DeleteObject(HPALETTE object) {
  Log([&] { return "DeleteObject(" + Num(object) + ")"; });
  return BookkeepingBackend::DeleteObject(object);
}

HGLRC TestingBackend::wglCreateContext(HDC dc) {
  const HGLRC context = GLForwardingBackend::wglCreateContext(dc);
  Log([&] { return "wglCreateContext(" + Num(dc) + ") -> " + Num(context); });
  return context;
}

bool TestingBackend::wglDeleteContext(HGLRC context) {
  Log([&] { return "wglDeleteContext(" + Num(context) + ")"; });
  return GLForwardingBackend::wglDeleteContext(context);
}

bool TestingBackend::wglMakeCurrent(HDC dc, HGLRC context) {
  Log([&] { return "wglMakeCurrent(" + Num(dc) + ", " + Num(context) + ")"; });
  return GLForwardingBackend::wglMakeCurrent(dc, context);
}

HGLRC TestingBackend::wglGetCurrentContext() {
  Log([&] { return "wglGetCurrentContext() -> " + Num(CurrentContext()); });
  return CurrentContext();
}

bool TestingBackend::SwapBuffers(HDC dc) {
  Log([&] { return "SwapBuffers(" + Num(dc) + ")"; });
  return GLForwardingBackend::SwapBuffers(dc);
}

}  // namespace plat::testing
