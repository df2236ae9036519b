// The attribute-list operations of the headless backend: its pixel formats (the EGL configs
// for pbuffers, multisampled ones among them where EGL has them) matched and read under the
// WGL names, contexts of a version, profile and flags, and the swap interval, through the
// EGL driver.
#include <EGL/egl.h>

#include <string>

#include "HeadlessGL.h"
#include "HeadlessWindow.h"
#include "platform/headless/HeadlessBackend.h"

namespace plat::headless {
std::string HeadlessBackend::wglGetExtensionsStringARB(HDC dc) {
  if (FindWindowByDC<HeadlessWindow>(dc) == nullptr) return {};
  if (!gl_->Ready()) return Fail(gl_->failure, std::string());
  return gl_->driver.Extensions();
}

bool HeadlessBackend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  count = 0;
  if (FindWindowByDC<HeadlessWindow>(dc) == nullptr) return false;
  if (!gl_->Ready()) return Fail(gl_->failure, false);
  return gl_->driver.ChooseByAttributes(attributes, formats, count);
}

bool HeadlessBackend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                                   std::span<int> values) {
  if (FindWindowByDC<HeadlessWindow>(dc) == nullptr || values.size() < attributes.size()) return false;
  if (!gl_->Ready()) return Fail(gl_->failure, false);
  return gl_->driver.FormatAttributes(format, attributes, values);
}

HGLRC HeadlessBackend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  const HeadlessWindow* window = FindWindowByDC<HeadlessWindow>(dc);
  if (window == nullptr || window->pixelFormat == 0) return Fail("the window has no pixel format", HGLRC{0});
  if (window->surface == EGL_NO_SURFACE) return Fail(gl_->failure, HGLRC{0});
  return gl_->driver.Create(window->config, share, attributes);
}

// A pbuffer is never shown, so there is no vertical blank to wait for: 0 is what it does.
bool HeadlessBackend::wglSwapIntervalEXT(int interval) {
  return gl_->driver.SetSwapInterval(interval, "a pbuffer has no vertical blank to wait for");
}

int HeadlessBackend::wglGetSwapIntervalEXT() { return 0; }

HDC HeadlessBackend::wglGetCurrentDC() {
  if (wglGetCurrentContext() == 0) return 0;
  const EGLSurface surface = gl_->driver.Bound().draw;
  for (const core::WindowRecord* w : Windows().InCreationOrder()) {
    if (static_cast<const HeadlessWindow*>(w)->surface == surface) return w->dc;
  }
  return 0;
}

}  // namespace plat::headless
