// TOGLView's ActualFormat: the format the system gave its context, read once per context from
// the pixel format, the context's own version, flags and profile, and the swap interval.
#include <cstdlib>
#include <string>

#include "OGLView.h"
#include "platform/OpenGL.h"
#include "platform/WindowSystem.h"

namespace ogl {
namespace {

// The context queries of GL 3, which the GL 1.1 headers do not name.
constexpr GLenum kContextFlags = 0x821E;
constexpr GLint kContextFlagDebugBit = 0x0002;
constexpr GLenum kContextProfileMask = 0x9126;
constexpr GLint kContextCoreProfileBit = 0x0001;

// "4.5 (Core Profile) Mesa 22.3.6", "3.3.0 NVIDIA ..." or "OpenGL ES 3.2": the version's
// major and minor number.
void ParseVersion(const char* version, int& major, int& minor) {
  if (version == nullptr) return;
  const char* digits = version;
  while (*digits != '\0' && (*digits < '0' || *digits > '9')) ++digits;
  char* end = nullptr;
  major = static_cast<int>(std::strtol(digits, &end, 10));
  if (end != nullptr && *end == '.') minor = static_cast<int>(std::strtol(end + 1, nullptr, 10));
}

}  // namespace

// Read with this view's context current, and whatever context was current before made
// current again, so that it may be called inside a frame or another view's.
TOGLFormat TOGLView::ActualFormat() {
  if (!HasRenderContext()) return {};
  if (actualFormat_) return *actualFormat_;
  TOGLFormat format;
  const int number = plat::GetPixelFormat(deviceContext_);
  plat::PixelFormatDescriptor descriptor{};
  plat::DescribePixelFormat(deviceContext_, number, sizeof descriptor, &descriptor);
  format.ColorBits = descriptor.cColorBits;
  format.AlphaBits = descriptor.cAlphaBits;
  format.DepthBits = descriptor.cDepthBits;
  format.StencilBits = descriptor.cStencilBits;
  format.DoubleBuffered = (descriptor.dwFlags & plat::PFD_DOUBLEBUFFER) != 0;
  const std::string extensions = plat::wglGetExtensionsStringARB(deviceContext_);
  if (extensions.find("WGL_ARB_pixel_format") != std::string::npos) {
    const int names[] = {plat::WGL_SAMPLES_ARB, plat::WGL_FRAMEBUFFER_SRGB_CAPABLE_ARB};
    int values[] = {0, 0};
    if (plat::wglGetPixelFormatAttribivARB(deviceContext_, number, names, values)) {
      format.Samples = values[0];
      format.SRGB = values[1] != 0;
    }
  }
  const plat::HDC previousDC = plat::wglGetCurrentDC();
  const plat::HGLRC previous = plat::wglGetCurrentContext();
  if (previous != renderContext_) plat::wglMakeCurrent(deviceContext_, renderContext_);
  ParseVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)), format.ContextMajor, format.ContextMinor);
  const int version = format.ContextMajor * 10 + format.ContextMinor;
  GLint value = 0;
  if (version >= 30) glGetIntegerv(kContextFlags, &value);
  format.DebugContext = (value & kContextFlagDebugBit) != 0;
  value = 0;
  if (version >= 32) glGetIntegerv(kContextProfileMask, &value);
  format.ContextProfile = (value & kContextCoreProfileBit) != 0 ? cpCore : cpCompatibility;
  if (extensions.find("WGL_EXT_swap_control") != std::string::npos) format.SwapInterval = plat::wglGetSwapIntervalEXT();
  if (previous != renderContext_) plat::wglMakeCurrent(previousDC, previous);
  actualFormat_ = format;
  return format;
}

}  // namespace ogl
