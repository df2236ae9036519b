// Listing configs and making desktop OpenGL contexts.
#include "EglConfig.h"

#include <algorithm>
#include <tuple>

namespace plat::egl {
namespace {

// A failed query reads as 0, so a config whose red size cannot be read fails the test for 8 bits
// in ChooseConfig instead of stopping the search.
int Attribute(EGLDisplay display, EGLConfig config, EGLint attribute) {
  EGLint value = 0;
  return eglGetConfigAttrib(display, config, attribute, &value) == EGL_TRUE ? value : 0;
}

// Smaller is better: fewest samples, least alpha, deepest depth, least stencil.
auto Rank(const ConfigBits& bits) { return std::make_tuple(bits.samples, bits.alpha, -bits.depth, bits.stencil); }

}  // namespace

std::vector<EGLConfig> ListConfigs(EGLDisplay display, EGLint surfaceType) {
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
  if (eglChooseConfig(display, wanted, nullptr, 0, &count) == EGL_FALSE || count == 0) return {};
  std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
  eglChooseConfig(display, wanted, configs.data(), count, &count);
  configs.resize(static_cast<std::size_t>(count));
  // EGL counts sizes of at least 8; the formats are exactly 8.
  std::erase_if(configs, [display](EGLConfig config) {
    const ConfigBits bits = DescribeConfig(display, config);
    return bits.red != 8 || bits.green != 8 || bits.blue != 8;
  });
  std::stable_sort(configs.begin(), configs.end(), [display](EGLConfig a, EGLConfig b) {
    return Rank(DescribeConfig(display, a)) < Rank(DescribeConfig(display, b));
  });
  return configs;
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
