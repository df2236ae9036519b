// The EGL driver as the GL driver interface: each operation on the surface that the backend
// gives for a window, its drawable the window's EGL surface.
#include <EGL/egl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "EglDriver.h"
#include "EglFormats.h"
#include "platform/Diagnostics.h"
#include "platform/OpenGL.h"

namespace plat::egl {

bool Driver::Ready() { return !open_ || open_() || Fail(missing_, false); }

EGLConfig Driver::ConfigOf(const core::GLSurface& surface) const { return Config(std::max(surface.pixelFormat, 1)); }

int Driver::DescribeFormat(const core::GLSurface* surface, int format, unsigned size,
                           PixelFormatDescriptor* descriptor) {
  if (surface == nullptr) return 0;
  const bool withGL = surface->drawable != 0;
  const int count = withGL ? FormatCount() : 1;
  if (descriptor == nullptr) return count;
  if (format < 1 || format > count || size < sizeof(PixelFormatDescriptor)) return 0;
  *descriptor = withGL ? Describe(format) : WithoutOpenGL();
  return count;
}

int Driver::ChooseFormat(const core::GLSurface* surface, const PixelFormatDescriptor* /*wanted*/) {
  return surface != nullptr ? 1 : 0;
}

bool Driver::ChooseFormats(const core::GLSurface* surface, const int* attributes, std::span<int> formats,
                           unsigned& count) {
  count = 0;
  return surface != nullptr && Ready() && ChooseByAttributes(attributes, formats, count);
}

bool Driver::FormatAttributes(const core::GLSurface* surface, int format, std::span<const int> attributes,
                              std::span<int> values) {
  if (surface == nullptr || values.size() < attributes.size()) return false;
  return Ready() && FormatAttributes(format, attributes, values);
}

std::string Driver::Extensions(const core::GLSurface* surface) {
  if (surface == nullptr || !Ready()) return {};
  return Extensions();
}

// Every view would say the same, so the reason there is no OpenGL is said once.
HGLRC Driver::CreateContext(const core::GLSurface* surface) {
  if (surface == nullptr) return 0;
  if (surface->drawable == 0) {
    if (!missing_.empty() && !std::exchange(missingSaid_, true))
      WriteDiagnostic(backendName_ + ": no OpenGL: " + missing_);
    return 0;
  }
  const HGLRC context = Create(ConfigOf(*surface), 0, nullptr);
  if (context == 0) WriteDiagnostic(backendName_ + ": no OpenGL context: " + LastError());
  return context;
}

HGLRC Driver::CreateContext(const core::GLSurface* surface, HGLRC share, const int* attributes) {
  if (surface == nullptr || surface->pixelFormat == 0) return Fail("the window has no pixel format", HGLRC{0});
  if (surface->drawable == 0) return Fail(missing_, HGLRC{0});
  return Create(ConfigOf(*surface), share, attributes);
}

// A release reaches EGL only when another context is bound or the context goes (SetCurrent).
bool Driver::MakeCurrent(const core::GLSurface* surface, HGLRC context) {
  if (display_ == EGL_NO_DISPLAY) return context == 0;
  SetCurrent(0, 0);
  if (context == 0) return true;
  const EGLContext* native = Native(context);
  if (surface == nullptr || native == nullptr || surface->drawable == 0) return false;
  // A refused binding leaves the thread without a current context, as WGL does.
  const EGLSurface drawable = SurfaceIn(*surface);
  if (!Bind(drawable, drawable, *native)) return false;
  SetCurrent(context, surface->dc);
  return true;
}

// A pbuffer has no back buffer: presenting is finishing what was drawn into it.
bool Driver::Swap(const core::GLSurface* surface) {
  if (surface == nullptr) return false;
  if (!DrawsOn(SurfaceIn(*surface))) return true;
  if (pbuffers_) {
    glFlush();
    return true;
  }
  return eglSwapBuffers(display_, SurfaceIn(*surface)) == EGL_TRUE;
}

bool Driver::SetSwapInterval(const core::GLSurface* /*current*/, int interval) {
  return SetSwapInterval(interval, pbuffers_ ? "a pbuffer has no vertical blank to wait for"
                                             : "the " + backendName_ + " backend keeps the swap interval at 0");
}

// The smaller of the largest viewport, asked of the context on the window's own surface, and
// for a pbuffer the largest that its config makes.
TSize Driver::MaxDrawableSize(const core::GLSurface* surface, HGLRC context) {
  if (surface == nullptr || Native(context) == nullptr || surface->drawable == 0) return {};
  const TSize viewport = MaxViewport(SurfaceIn(*surface), context);
  if (!pbuffers_) return viewport;
  EGLint width = 0;
  EGLint height = 0;
  eglGetConfigAttrib(display_, ConfigOf(*surface), EGL_MAX_PBUFFER_WIDTH, &width);
  eglGetConfigAttrib(display_, ConfigOf(*surface), EGL_MAX_PBUFFER_HEIGHT, &height);
  return TSize{std::min(viewport.cx, width), std::min(viewport.cy, height)};
}

}  // namespace plat::egl
