// The attribute-list operations of the Wayland backend: its one pixel format (the EGL
// configuration every window renders with) under the WGL names, contexts of a version,
// profile and flags through EGL, entry points, the swap interval the backend keeps at 0, and
// the largest frame.
#include <algorithm>

#include "EglFormats.h"
#include "WaylandBackend.h"
#include "WaylandEgl.h"

namespace plat::wayland {

std::string WaylandBackend::wglGetExtensionsStringARB(HDC dc) {
  if (FindWindowByDC<WaylandWindow>(dc) == nullptr || egl_->Config() == nullptr) return {};
  return "WGL_ARB_pixel_format WGL_ARB_create_context WGL_ARB_create_context_profile WGL_EXT_swap_control";
}

bool WaylandBackend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  count = 0;
  if (FindWindowByDC<WaylandWindow>(dc) == nullptr) return false;
  if (egl_->Config() == nullptr) return Fail("no EGL configuration for OpenGL windows", false);
  bool unknown = false;
  const bool met = egl::WglFormatMeets(attributes, egl_->Describe(), unknown);
  if (unknown) return Fail("an attribute that the Wayland backend has no name for", false);
  if (met && !formats.empty()) formats[count++] = 1;
  return true;
}

bool WaylandBackend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                                  std::span<int> values) {
  if (FindWindowByDC<WaylandWindow>(dc) == nullptr || values.size() < attributes.size()) return false;
  const PixelFormatDescriptor described = egl_->Describe();
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (format != 1 && attributes[i] != WGL_NUMBER_PIXEL_FORMATS_ARB) return false;
    const std::optional<int> value = egl::WglFormatValue(attributes[i], described);
    if (!value) return false;
    values[i] = *value;
  }
  return true;
}

HGLRC WaylandBackend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  const WaylandWindow* window = FindWindowByDC<WaylandWindow>(dc);
  if (window == nullptr || window->pixelFormat == 0) return Fail("the window has no pixel format", HGLRC{0});
  return gl_.Create(egl_->Config(), share, attributes);
}

// The frame callbacks pace the presenting; the swap itself never waits (see the header).
bool WaylandBackend::wglSwapIntervalEXT(int interval) {
  return gl_.SetSwapInterval(interval, "the compositor's frame callbacks pace the frames: the swap never waits");
}

int WaylandBackend::wglGetSwapIntervalEXT() { return 0; }

GLProc WaylandBackend::wglGetProcAddress(const char* name) { return gl_.ProcAddress(name); }

// The context itself, on the window's surface, tells the implementation's largest viewport.
TSize WaylandBackend::GetMaxDrawableSize(HDC dc, HGLRC context) {
  WaylandWindow* window = FindWindowByDC<WaylandWindow>(dc);
  if (window == nullptr || gl_.Native(context) == nullptr || !EnsureEglSurface(*window)) return {};
  return gl_.MaxViewport(window->eglSurface, context);
}

}  // namespace plat::wayland
