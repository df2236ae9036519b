// EGL's error names, for the messages that name what EGL refused.
#include "EglError.h"

#include <array>
#include <cstdio>

namespace plat::egl {

// Looks the code up in a fixed table; a code outside it, such as 0x3099, comes back as the text
// "0x3099".
std::string ErrorName(EGLint error) {
  struct Name {
    EGLint code;
    const char* text;
  };
  static constexpr Name kNames[] = {
      {EGL_SUCCESS, "EGL_SUCCESS"},
      {EGL_NOT_INITIALIZED, "EGL_NOT_INITIALIZED"},
      {EGL_BAD_ACCESS, "EGL_BAD_ACCESS"},
      {EGL_BAD_ALLOC, "EGL_BAD_ALLOC"},
      {EGL_BAD_ATTRIBUTE, "EGL_BAD_ATTRIBUTE"},
      {EGL_BAD_CONFIG, "EGL_BAD_CONFIG"},
      {EGL_BAD_CONTEXT, "EGL_BAD_CONTEXT"},
      {EGL_BAD_CURRENT_SURFACE, "EGL_BAD_CURRENT_SURFACE"},
      {EGL_BAD_DISPLAY, "EGL_BAD_DISPLAY"},
      {EGL_BAD_MATCH, "EGL_BAD_MATCH"},
      {EGL_BAD_NATIVE_PIXMAP, "EGL_BAD_NATIVE_PIXMAP"},
      {EGL_BAD_NATIVE_WINDOW, "EGL_BAD_NATIVE_WINDOW"},
      {EGL_BAD_PARAMETER, "EGL_BAD_PARAMETER"},
      {EGL_BAD_SURFACE, "EGL_BAD_SURFACE"},
      {EGL_CONTEXT_LOST, "EGL_CONTEXT_LOST"},
  };
  for (const Name& name : kNames) {
    if (name.code == error) return name.text;
  }
  // The longest text is "0x", eight digits and the ending zero, 11 characters, so 16 are enough.
  std::array<char, 16> hex{};
  std::snprintf(hex.data(), hex.size(), "0x%04X", static_cast<unsigned>(error));
  return hex.data();
}

// eglGetError also resets the error to EGL_SUCCESS, so call this once, straight after the call
// that failed; a second call would report EGL_SUCCESS.
std::string Failure(std::string_view what) { return std::string(what) + " failed (" + ErrorName(eglGetError()) + ")"; }

}  // namespace plat::egl
