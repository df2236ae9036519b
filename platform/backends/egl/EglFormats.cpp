// The WGL names of the EGL backends' pixel formats, and their context attributes in EGL.
#include "EglFormats.h"

namespace plat::egl {

// Double-buffered: a window surface has a back buffer, and a pbuffer's one buffer stands in
// for both, as the view asks for double buffering.
std::optional<int> WglFormatValue(int name, const ConfigBits& bits, int count) {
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

// With 24 depth bits a request for 16 is met and one for 32 is not. A request for double buffering
// of 0 fails against 1, since switches are compared exactly.
bool WglValueMeets(int name, int wanted, int has) {
  switch (name) {
    case WGL_COLOR_BITS_ARB:
    case WGL_RED_BITS_ARB:
    case WGL_GREEN_BITS_ARB:
    case WGL_BLUE_BITS_ARB:
    case WGL_ALPHA_BITS_ARB:
    case WGL_DEPTH_BITS_ARB:
    case WGL_STENCIL_BITS_ARB:
    case WGL_SAMPLES_ARB:
      return has >= wanted;
    // Acceleration never rules the format out, whichever kind was asked for.
    case WGL_ACCELERATION_ARB:
      return true;
    default:
      return has == wanted;
  }
}

PixelFormatDescriptor WithoutOpenGL() {
  PixelFormatDescriptor d;
  d.nSize = sizeof(PixelFormatDescriptor);
  d.nVersion = 1;
  d.dwFlags = PFD_DRAW_TO_WINDOW;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cColorBits = 24;
  d.cRedBits = d.cGreenBits = d.cBlueBits = 8;
  d.cRedShift = 16;
  d.cGreenShift = 8;
  d.iLayerType = PFD_MAIN_PLANE;
  return d;
}

// Translates pair by pair: major 3, minor 3, 0 becomes EGL's major 3, minor 3, EGL_NONE. A null
// list gives just EGL_NONE, which asks for EGL's defaults.
std::optional<std::vector<EGLint>> ContextAttributes(const int* attributes) {
  std::vector<EGLint> out;
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
    switch (a[0]) {
      case WGL_CONTEXT_MAJOR_VERSION_ARB:
        out.insert(out.end(), {EGL_CONTEXT_MAJOR_VERSION, a[1]});
        break;
      case WGL_CONTEXT_MINOR_VERSION_ARB:
        out.insert(out.end(), {EGL_CONTEXT_MINOR_VERSION, a[1]});
        break;
      case WGL_CONTEXT_PROFILE_MASK_ARB:
        // The core bit decides alone: a mask with both bits asks for core, and one without it for
        // compatibility.
        out.insert(out.end(), {EGL_CONTEXT_OPENGL_PROFILE_MASK, (a[1] & WGL_CONTEXT_CORE_PROFILE_BIT_ARB) != 0
                                                                    ? EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT
                                                                    : EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT});
        break;
      case WGL_CONTEXT_FLAGS_ARB:
        // Only the debug bit is carried over; other flag bits add nothing to the list and do not
        // make the translation fail.
        if ((a[1] & WGL_CONTEXT_DEBUG_BIT_ARB) != 0) out.insert(out.end(), {EGL_CONTEXT_OPENGL_DEBUG, EGL_TRUE});
        break;
      default:
        return std::nullopt;
    }
  }
  out.push_back(EGL_NONE);
  return out;
}

}  // namespace plat::egl
