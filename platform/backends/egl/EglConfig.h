// The EGL side of a window's pixel format: the config chosen for the view's request (8 bits
// a colour channel, the deepest depth buffer), what it holds, and a desktop OpenGL context
// for it.
#pragma once

#include <EGL/egl.h>

namespace plat::egl {

struct ConfigBits {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 0;
  int depth = 0;
  int stencil = 0;
  int samples = 0;
};

// Of the configs for desktop OpenGL on `surfaceType` (EGL_PBUFFER_BIT, EGL_WINDOW_BIT) with
// `samples` samples, the one with 8-bit red, green and blue, the least alpha and stencil and
// the deepest depth buffer, as the GLX visual of the X11 backend; nullptr when there is none.
[[nodiscard]] EGLConfig ChooseConfig(EGLDisplay display, EGLint surfaceType, int samples = 0);
[[nodiscard]] ConfigBits DescribeConfig(EGLDisplay display, EGLConfig config);
// A desktop OpenGL context of the compatibility profile (eglBindAPI(EGL_OPENGL_API)) for
// `config`; EGL_NO_CONTEXT, with the reason in eglGetError, when EGL refuses it.
[[nodiscard]] EGLContext CreateDesktopContext(EGLDisplay display, EGLConfig config, EGLContext share = EGL_NO_CONTEXT);

}  // namespace plat::egl
