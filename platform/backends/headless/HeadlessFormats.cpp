// The attribute-list operations of the headless backend: its pixel formats (the EGL configs
// for pbuffers, multisampled ones among them where EGL has them) described and matched under
// the WGL names, and contexts of a version, profile and flags through the EGL backends'
// shared translation of the context attributes.
#include <EGL/egl.h>

#include <string>

#include "EglConfig.h"
#include "EglError.h"
#include "EglFormats.h"
#include "HeadlessGL.h"

namespace plat::headless {
namespace {

// The value of a WGL pixel-format attribute for a format of `count`; nothing for a name it
// has not. A pbuffer holds one buffer, which stands in for both (see the header).
std::optional<int> FormatValue(int name, const egl::ConfigBits& bits, int count) {
  switch (name) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB:
      return count;
    case WGL_DRAW_TO_WINDOW_ARB:
    case WGL_SUPPORT_OPENGL_ARB:
    case WGL_DOUBLE_BUFFER_ARB:
      return 1;
    case WGL_ACCELERATION_ARB:
      return WGL_FULL_ACCELERATION_ARB;
    case WGL_PIXEL_TYPE_ARB:
      return WGL_TYPE_RGBA_ARB;
    case WGL_COLOR_BITS_ARB:
      return bits.red + bits.green + bits.blue;
    case WGL_RED_BITS_ARB:
      return bits.red;
    case WGL_GREEN_BITS_ARB:
      return bits.green;
    case WGL_BLUE_BITS_ARB:
      return bits.blue;
    case WGL_ALPHA_BITS_ARB:
      return bits.alpha;
    case WGL_DEPTH_BITS_ARB:
      return bits.depth;
    case WGL_STENCIL_BITS_ARB:
      return bits.stencil;
    case WGL_SAMPLE_BUFFERS_ARB:
      return bits.samples > 0 ? 1 : 0;
    case WGL_SAMPLES_ARB:
      return bits.samples;
    case WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB:
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string HeadlessBackend::wglGetExtensionsStringARB(HDC dc) {
  if (FindWindowByDC<HeadlessWindow>(dc) == nullptr) return {};
  if (!gl_->Ready()) return Fail(gl_->failure, std::string());
  return std::string(
             "WGL_ARB_pixel_format WGL_ARB_create_context WGL_ARB_create_context_profile WGL_EXT_swap_control") +
         (gl_->Multisampled() ? " WGL_ARB_multisample" : "");
}

// Every format that meets the request, best first (the order of the formats).
bool HeadlessBackend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  count = 0;
  if (FindWindowByDC<HeadlessWindow>(dc) == nullptr) return false;
  if (!gl_->Ready()) return Fail(gl_->failure, false);
  const int total = static_cast<int>(gl_->formats.size());
  for (int format = 1; format <= total && count < formats.size(); ++format) {
    const egl::ConfigBits bits = egl::DescribeConfig(gl_->display->Handle(), gl_->Config(format));
    bool met = true;
    for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
      const std::optional<int> has = FormatValue(a[0], bits, total);
      if (!has) return Fail("an attribute that the headless backend has no name for", false);
      met = met && egl::WglValueMeets(a[0], a[1], *has);
    }
    if (met) formats[count++] = format;
  }
  return true;
}

bool HeadlessBackend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                                   std::span<int> values) {
  if (FindWindowByDC<HeadlessWindow>(dc) == nullptr || values.size() < attributes.size()) return false;
  if (!gl_->Ready()) return Fail(gl_->failure, false);
  const EGLConfig config = gl_->Config(format);
  const int total = static_cast<int>(gl_->formats.size());
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (attributes[i] == WGL_NUMBER_PIXEL_FORMATS_ARB) {
      values[i] = total;
      continue;
    }
    if (config == nullptr) return false;
    const std::optional<int> has =
        FormatValue(attributes[i], egl::DescribeConfig(gl_->display->Handle(), config), total);
    if (!has) return false;
    values[i] = *has;
  }
  return true;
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
