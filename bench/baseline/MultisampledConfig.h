// The view's GLX request for Samples = N, which the baselines that multisample make too, so
// that both sides draw into the same kind of buffer.
#pragma once

#include <GL/glx.h>

namespace bench {

// The first of the screen's FB configs with 8-bit colour channels, no alpha or stencil, a
// 32-bit depth buffer, a back buffer and `samples` samples, as glXChooseFBConfig sorts them;
// nullptr when there is none.
inline GLXFBConfig ChooseMultisampledConfig(Display* display, int samples) {
  // clang-format off
  const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                            GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True,
                            GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                            GLX_ALPHA_SIZE, 0, GLX_DEPTH_SIZE, 32, GLX_STENCIL_SIZE, 0,
                            GLX_SAMPLE_BUFFERS, 1, GLX_SAMPLES, samples,
                            None};
  // clang-format on
  int count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
  const GLXFBConfig config = count > 0 ? configs[0] : nullptr;
  if (configs != nullptr) XFree(configs);
  return config;
}

}  // namespace bench
