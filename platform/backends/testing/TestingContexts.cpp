// The testing backend's attribute-list operations, logged and answered by its GL driver
// (TestingGL) through the books, and the surface that a window gives the driver.
#include <cstdio>
#include <string>

#include "TestingLog.h"
#include "platform/testing/TestingBackend.h"

namespace plat::testing {
namespace {

// "{0x2042=4, 0x2014=24}": an attribute list as the log shows it.
std::string Attributes(const int* attributes) {
  std::string out = "{";
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
    char name[16];
    std::snprintf(name, sizeof name, "0x%04X", static_cast<unsigned>(a[0]));
    out += (out.size() > 1 ? ", " : "") + std::string(name) + "=" + std::to_string(a[1]);
  }
  return out + "}";
}

}  // namespace

std::string TestingBackend::wglGetExtensionsStringARB(HDC dc) {
  const std::string names = GLForwardingBackend::wglGetExtensionsStringARB(dc);
  Log([&] { return "wglGetExtensionsStringARB(" + Num(dc) + ") -> " + names; });
  return names;
}

bool TestingBackend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  const bool known = GLForwardingBackend::wglChoosePixelFormatARB(dc, attributes, formats, count);
  Log([&] {
    return "wglChoosePixelFormatARB(" + Num(dc) + ", " + Attributes(attributes) + ") -> " +
           (count == 1 ? Num(static_cast<unsigned>(formats[0])) : std::string(known ? "none" : "false"));
  });
  return known;
}

bool TestingBackend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                                  std::span<int> values) {
  Log([&] { return "wglGetPixelFormatAttribivARB(" + Num(dc) + ", " + std::to_string(format) + ")"; });
  return GLForwardingBackend::wglGetPixelFormatAttribivARB(dc, format, attributes, values);
}

HGLRC TestingBackend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  const HGLRC context = GLForwardingBackend::wglCreateContextAttribsARB(dc, share, attributes);
  Log([&] {
    return "wglCreateContextAttribsARB(" + Num(dc) + ", " + Num(share) + ", " + Attributes(attributes) + ") -> " +
           Num(context);
  });
  return context;
}

bool TestingBackend::wglSwapIntervalEXT(int interval) {
  Log([&] { return "wglSwapIntervalEXT(" + std::to_string(interval) + ")"; });
  return GLForwardingBackend::wglSwapIntervalEXT(interval);
}

int TestingBackend::wglGetSwapIntervalEXT() {
  const int interval = GLForwardingBackend::wglGetSwapIntervalEXT();
  Log([&] { return "wglGetSwapIntervalEXT() -> " + std::to_string(interval); });
  return interval;
}

GLProc TestingBackend::wglGetProcAddress(const char* name) {
  const GLProc proc = GLForwardingBackend::wglGetProcAddress(name);
  Log([&] { return "wglGetProcAddress(" + std::string(name) + ")" + (proc != nullptr ? "" : " -> NULL"); });
  return proc;
}

core::GLSurface TestingBackend::SurfaceOf(core::WindowRecord& window) {
  return core::GLSurface{window.dc, window.pixelFormat, 0};
}

}  // namespace plat::testing
