// The EGL side of a window's pixel format: the configs a view may choose from (8 bits a
// colour channel), what each holds, and a desktop OpenGL context for one.
#pragma once

#include <EGL/egl.h>

#include <vector>

#include "EglEntries.h"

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

// The configs for desktop OpenGL on `surfaceType` (EGL_PBUFFER_BIT, EGL_WINDOW_BIT) with
// 8-bit red, green and blue, best first: the fewest samples, then the least alpha, the deepest
// depth buffer and the least stencil, as the GLX visual of the X11 backend. The first is the
// view's old request; empty when there is none.
[[nodiscard]] std::vector<EGLConfig> ListConfigs(EGLDisplay display, EGLint surfaceType);
[[nodiscard]] ConfigBits DescribeConfig(EGLDisplay display, EGLConfig config);
// A desktop OpenGL context of the compatibility profile (eglBindAPI(EGL_OPENGL_API)) for
// `config`; EGL_NO_CONTEXT, with the reason in eglGetError, when EGL refuses it.
[[nodiscard]] EGLContext CreateDesktopContext(EGLDisplay display, EGLConfig config, EGLContext share = EGL_NO_CONTEXT);

}  // namespace plat::egl
