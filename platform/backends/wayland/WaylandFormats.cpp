// The attribute-list operations of the Wayland backend: its one pixel format (the EGL
// configuration every window renders with) under the WGL names, contexts of a version,
// profile and flags through EGL, entry points, the swap interval the backend keeps at 0, and
// the largest frame.
#include <string>

#include "WaylandBackend.h"
#include "WaylandEgl.h"
#include "platform/OpenGL.h"

namespace plat::wayland {

// The configuration becomes the driver's one format when a format is first asked for.
egl::Driver& WaylandBackend::Formats() {
  if (!formatsSet_ && connection_->EglDisplay().Config() != nullptr)
    gl_.SetFormats({connection_->EglDisplay().Config()});
  formatsSet_ = true;
  return gl_;
}

std::string WaylandBackend::wglGetExtensionsStringARB(HDC dc) {
  return FindWindowByDC<WaylandWindow>(dc) != nullptr ? Formats().Extensions() : std::string();
}

bool WaylandBackend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  count = 0;
  if (FindWindowByDC<WaylandWindow>(dc) == nullptr) return false;
  if (Formats().FormatCount() == 0) return Fail("no EGL configuration for OpenGL windows", false);
  return gl_.ChooseByAttributes(attributes, formats, count);
}

bool WaylandBackend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                                  std::span<int> values) {
  return FindWindowByDC<WaylandWindow>(dc) != nullptr && Formats().FormatAttributes(format, attributes, values);
}

HGLRC WaylandBackend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  const WaylandWindow* window = FindWindowByDC<WaylandWindow>(dc);
  if (window == nullptr || window->pixelFormat == 0) return Fail("the window has no pixel format", HGLRC{0});
  const HostGL::Scope ours(hostGL_, HostGL::Until::kProgramReleases);
  return gl_.Create(connection_->EglDisplay().Config(), share, attributes);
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
  const HostGL::Scope ours(hostGL_, HostGL::Until::kProgramReleases);
  return gl_.MaxViewport(window->eglSurface, context);
}

}  // namespace plat::wayland
