// EGL on the Wayland connection: display, configuration and window surfaces.
#include "WaylandEgl.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <vector>

#include "platform/Exceptions.h"

namespace plat::wayland {

// Wraps one EGL display and the single configuration that its contexts and window surfaces share.
// The constructor brings the display up, and Config picks the configuration on first need, for
// Describe and for the Create methods. Bindings go through MakeCurrent, which remembers the bound
// pair so that repeated calls cost nothing and the Destroy methods know when to unbind first. This
// function turns EGL's last error into text; eglGetError also resets it, so a second call would no
// longer report the same failure.
std::string EglErrorText() {
  char text[32];
  std::snprintf(text, sizeof text, "EGL error 0x%04x", static_cast<unsigned>(eglGetError()));
  return text;
}

Egl::Egl(wl_display* display, bool hosted) : hosted_(hosted) {
  display_ = eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, display, nullptr);
  if (display_ == EGL_NO_DISPLAY || eglInitialize(display_, nullptr, nullptr) == EGL_FALSE) {
    throw Exception("cannot initialise EGL on the Wayland display (" + EglErrorText() + ")");
  }
  const EGLenum hostsApi = hosted_ ? eglQueryAPI() : EGL_NONE;
  if (eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) {
    const std::string error = EglErrorText();
    if (!hosted_) eglTerminate(display_);
    throw Exception("EGL has no OpenGL here (" + error + ")");
  }
  if (hosted_) eglBindAPI(hostsApi);
}

Egl::~Egl() {
  if (hosted_) return;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglTerminate(display_);
  eglReleaseThread();
}

EGLConfig Egl::Config() {
  if (configChosen_) return config_;
  // Set before the search, so that a failed one is remembered too and later calls return nullptr
  // without asking EGL again.
  configChosen_ = true;
  // "At least 8 bits" lets in 10-bit formats, which EGL sorts first and which a compositor
  // may not show as they are meant: the candidates are searched for exactly 8 bits a colour,
  // no alpha and the deepest depth buffer.
  const EGLint wanted[] = {EGL_SURFACE_TYPE,
                           EGL_WINDOW_BIT,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_ALPHA_SIZE,
                           0,
                           EGL_DEPTH_SIZE,
                           1,
                           EGL_NONE};
  EGLint count = 0;
  // The first call only counts the matches, which gives the size of the vector that the second one
  // fills.
  if (eglChooseConfig(display_, wanted, nullptr, 0, &count) == EGL_FALSE || count == 0) return nullptr;
  std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
  eglChooseConfig(display_, wanted, configs.data(), count, &count);
  int deepest = -1;
  auto value = [this](EGLConfig config, EGLint attribute) {
    EGLint v = 0;
    eglGetConfigAttrib(display_, config, attribute, &v);
    return v;
  };
  for (EGLConfig candidate : configs) {
    const bool rgb888 = value(candidate, EGL_RED_SIZE) == 8 && value(candidate, EGL_GREEN_SIZE) == 8 &&
                        value(candidate, EGL_BLUE_SIZE) == 8 && value(candidate, EGL_ALPHA_SIZE) == 0;
    const int depth = value(candidate, EGL_DEPTH_SIZE);
    // The strict comparison keeps the earliest of equals: depths 24, 32, 32 pick the second
    // candidate. Starting from -1 lets any depth win the first time.
    if (rgb888 && depth > deepest) {
      deepest = depth;
      config_ = candidate;
    }
  }
  return config_;
}

EGLSurface Egl::CreateWindowSurface(EGLNativeWindowType window) {
  if (Config() == nullptr) return EGL_NO_SURFACE;
  EGLSurface surface = eglCreateWindowSurface(display_, Config(), window, nullptr);
  return surface;
}

TSize Egl::SurfaceSize(EGLSurface surface) const {
  EGLint width = 0;
  EGLint height = 0;
  eglQuerySurface(display_, surface, EGL_WIDTH, &width);
  eglQuerySurface(display_, surface, EGL_HEIGHT, &height);
  return TSize{width, height};
}

// After false, EglErrorText gives the reason, as long as no other EGL call comes in between.
bool Egl::SwapBuffers(EGLSurface surface) { return eglSwapBuffers(display_, surface) == EGL_TRUE; }

}  // namespace plat::wayland
