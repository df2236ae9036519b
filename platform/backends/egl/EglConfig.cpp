// Choosing configs and making desktop OpenGL contexts.
#include "EglConfig.h"

#include <tuple>
#include <vector>

namespace plat::egl {
namespace {

// A failed query reads as 0, so a config whose red size cannot be read fails the test for 8 bits
// in ChooseConfig instead of stopping the search.
int Attribute(EGLDisplay display, EGLConfig config, EGLint attribute) {
  EGLint value = 0;
  return eglGetConfigAttrib(display, config, attribute, &value) == EGL_TRUE ? value : 0;
}

// Smaller is better: least alpha, deepest depth, least stencil.
auto Rank(const ConfigBits& bits) { return std::make_tuple(bits.alpha, -bits.depth, bits.stencil); }

}  // namespace

EGLConfig ChooseConfig(EGLDisplay display, EGLint surfaceType, int samples) {
  const EGLint wanted[] = {EGL_SURFACE_TYPE,
                           surfaceType,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_NONE};
  EGLint count = 0;
  // The first call only counts the matches, so that the vector can be sized before the second call
  // fills it.
  if (eglChooseConfig(display, wanted, nullptr, 0, &count) == EGL_FALSE || count == 0) return nullptr;
  std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
  eglChooseConfig(display, wanted, configs.data(), count, &count);
  EGLConfig best = nullptr;
  ConfigBits bestBits;
  for (EGLint i = 0; i < count; ++i) {
    const EGLConfig config = configs[static_cast<std::size_t>(i)];
    const ConfigBits bits = DescribeConfig(display, config);
    // EGL takes the sizes in the list as minimums, so configs with 10 bits a channel come back
    // too; the exact test drops them, and any with another sample count.
    if (bits.red != 8 || bits.green != 8 || bits.blue != 8 || bits.samples != samples) continue;
    // Ranks compare alpha first, then depth, then stencil: alpha 0, depth 24, stencil 0 gives (0,
    // -24, 0) and beats (0, -24, 8), and both beat (8, -32, 0). On a tie the earlier config stays.
    if (best == nullptr || Rank(bits) < Rank(bestBits)) {
      best = config;
      bestBits = bits;
    }
  }
  return best;
}

ConfigBits DescribeConfig(EGLDisplay display, EGLConfig config) {
  // The values are positional and must keep the order of the fields in ConfigBits.
  return ConfigBits{Attribute(display, config, EGL_RED_SIZE),   Attribute(display, config, EGL_GREEN_SIZE),
                    Attribute(display, config, EGL_BLUE_SIZE),  Attribute(display, config, EGL_ALPHA_SIZE),
                    Attribute(display, config, EGL_DEPTH_SIZE), Attribute(display, config, EGL_STENCIL_SIZE),
                    Attribute(display, config, EGL_SAMPLES)};
}

EGLContext CreateDesktopContext(EGLDisplay display, EGLConfig config, EGLContext share) {
  // The bound API is per thread and starts as OpenGL ES; without this call eglCreateContext would
  // not make a desktop context.
  if (eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) return EGL_NO_CONTEXT;
  return eglCreateContext(display, config, share, nullptr);
}

}  // namespace plat::egl
