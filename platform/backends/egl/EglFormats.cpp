// The WGL names of the EGL backends' one pixel format, and their context attributes in EGL.
#include "EglFormats.h"

namespace plat::egl {

// An empty result means the name is not known here, while 0 is a real answer; WglFormatMeets
// depends on the difference.
std::optional<int> WglFormatValue(int name, const PixelFormatDescriptor& format) {
  switch (name) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB:
      return 1;
    case WGL_DRAW_TO_WINDOW_ARB:
      // Flags are turned into 1 or 0 because WglValueMeets compares them for equality with the
      // asked value, which the raw flag bit would not match.
      return (format.dwFlags & PFD_DRAW_TO_WINDOW) != 0 ? 1 : 0;
    case WGL_SUPPORT_OPENGL_ARB:
      return (format.dwFlags & PFD_SUPPORT_OPENGL) != 0 ? 1 : 0;
    case WGL_DOUBLE_BUFFER_ARB:
      return (format.dwFlags & PFD_DOUBLEBUFFER) != 0 ? 1 : 0;
    case WGL_ACCELERATION_ARB:
      return WGL_FULL_ACCELERATION_ARB;
    case WGL_PIXEL_TYPE_ARB:
      return WGL_TYPE_RGBA_ARB;
    case WGL_COLOR_BITS_ARB:
      return format.cColorBits;
    case WGL_RED_BITS_ARB:
      return format.cRedBits;
    case WGL_GREEN_BITS_ARB:
      return format.cGreenBits;
    case WGL_BLUE_BITS_ARB:
      return format.cBlueBits;
    case WGL_ALPHA_BITS_ARB:
      return format.cAlphaBits;
    case WGL_DEPTH_BITS_ARB:
      return format.cDepthBits;
    case WGL_STENCIL_BITS_ARB:
      return format.cStencilBits;
    // The descriptor has no fields for these, so the answer is 0 whatever the format.
    case WGL_SAMPLE_BUFFERS_ARB:
    case WGL_SAMPLES_ARB:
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

bool WglFormatMeets(const int* attributes, const PixelFormatDescriptor& format, bool& unknown) {
  unknown = false;
  bool met = true;
  // The list is read in pairs and only a 0 in the place of a name ends it, so a value of 0 is
  // harmless. A null or empty list is met by any format.
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
    const std::optional<int> has = WglFormatValue(a[0], format);
    if (!has) {
      unknown = true;
      return false;
    }
    // The loop goes on after a value that is not met, so that an unknown name later in the list is
    // still reported through `unknown`.
    met = met && WglValueMeets(a[0], a[1], *has);
  }
  return met;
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
