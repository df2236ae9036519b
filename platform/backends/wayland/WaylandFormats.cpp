// The attribute-list operations of the Wayland backend: its one pixel format (the EGL
// configuration every window renders with) under the WGL names, contexts of a version,
// profile and flags through EGL, entry points, the swap interval the backend keeps at 0, and
// the largest frame.
#include <algorithm>

#include "EglFormats.h"
#include "WaylandBackend.h"
#include "WaylandEgl.h"
#include "platform/OpenGL.h"

namespace plat::wayland {

std::string WaylandBackend::wglGetExtensionsStringARB(HDC dc) {
  if (FindWindowByDC(dc) == nullptr || egl_->Config() == nullptr) return {};
  return "WGL_ARB_pixel_format WGL_ARB_create_context WGL_ARB_create_context_profile WGL_EXT_swap_control";
}

bool WaylandBackend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  count = 0;
  if (FindWindowByDC(dc) == nullptr) return false;
  if (egl_->Config() == nullptr) return Fail("no EGL configuration for OpenGL windows", false);
  bool unknown = false;
  const bool met = egl::WglFormatMeets(attributes, egl_->Describe(), unknown);
  if (unknown) return Fail("an attribute that the Wayland backend has no name for", false);
  if (met && !formats.empty()) formats[count++] = 1;
  return true;
}

bool WaylandBackend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                                  std::span<int> values) {
  if (FindWindowByDC(dc) == nullptr || values.size() < attributes.size()) return false;
  const PixelFormatDescriptor described = egl_->Describe();
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (format != 1 && attributes[i] != WGL_NUMBER_PIXEL_FORMATS_ARB) return false;
    const std::optional<int> value = egl::WglFormatValue(attributes[i], described);
    if (!value) return false;
    values[i] = *value;
  }
  return true;
}

int WaylandBackend::GetPixelFormat(HDC dc) {
  const WaylandWindow* window = FindWindowByDC(dc);
  return window == nullptr ? 0 : window->pixelFormat;
}

HGLRC WaylandBackend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  const WaylandWindow* window = FindWindowByDC(dc);
  if (window == nullptr || window->pixelFormat == 0) return Fail("the window has no pixel format", HGLRC{0});
  const auto shared = contexts_.find(share);
  if (share != 0 && shared == contexts_.end()) return Fail("the context to share with is unknown", HGLRC{0});
  const std::optional<std::vector<EGLint>> wanted = egl::ContextAttributes(attributes);
  if (!wanted) return Fail("an attribute that the Wayland backend has no name for", HGLRC{0});
  const EGLContext context =
      egl_->CreateContext(shared != contexts_.end() ? shared->second : EGL_NO_CONTEXT, wanted->data());
  if (context == EGL_NO_CONTEXT) return Fail("eglCreateContext: " + EglErrorText(), HGLRC{0});
  const HGLRC handle = nextContext_++;
  contexts_.emplace(handle, context);
  return handle;
}

// The frame callbacks pace the presenting; the swap itself never waits (see the header).
bool WaylandBackend::wglSwapIntervalEXT(int interval) {
  if (current_ == 0) return Fail("no context is current", false);
  if (interval != 0) return Fail("the compositor's frame callbacks pace the frames: the swap never waits", false);
  return true;
}

int WaylandBackend::wglGetSwapIntervalEXT() { return 0; }

// EGL answers for any name, current context or not; as on Win32, nothing without one.
GLProc WaylandBackend::wglGetProcAddress(const char* name) {
  if (current_ == 0) return nullptr;
  return reinterpret_cast<GLProc>(eglGetProcAddress(name));
}

// The context itself, on the window's surface, tells the implementation's largest viewport;
// the thread's binding is put back as it was.
TSize WaylandBackend::GetMaxDrawableSize(HDC dc, HGLRC context) {
  WaylandWindow* window = FindWindowByDC(dc);
  const auto it = contexts_.find(context);
  if (window == nullptr || it == contexts_.end() || !EnsureEglSurface(*window)) return {};
  const EGLSurface surface = egl_->BoundSurface();
  const EGLContext bound = egl_->BoundContext();
  GLint dims[2] = {0, 0};
  if (egl_->MakeCurrent(window->eglSurface, it->second)) glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
  egl_->MakeCurrent(surface, bound);
  return TSize{static_cast<int>(dims[0]), static_cast<int>(dims[1])};
}

}  // namespace plat::wayland
