// EGL for the Wayland backend: the display on the Wayland connection, the one configuration
// that every window of the backend renders with, and window surfaces; contexts and bindings
// go through the EGL driver.
#pragma once

#include <EGL/egl.h>

#include <string>

#include "ClientLibrary.h"
#include "EglEntries.h"
#include "platform/Types.h"

namespace plat::wayland {

class Egl {
 public:
  // Initialises EGL on the Wayland connection and binds the OpenGL API; raises Exception with
  // EGL's error when either fails. The configuration is chosen on first use, so that a program
  // that never draws with OpenGL does not need one. On a host's display (`hosted`) the display
  // is the host's EGLDisplay too (EGL keeps one per native display): the thread keeps the
  // host's API, and the display is never terminated nor the thread's binding released, as the
  // host may draw with them after us.
  Egl(wl_display* display, bool hosted);
  ~Egl();
  Egl(const Egl&) = delete;
  Egl& operator=(const Egl&) = delete;

  // The window configuration: 8 bits per colour, no alpha (the compositor would blend the
  // window with what lies under it), the deepest depth buffer; nullptr when there is none.
  [[nodiscard]] EGLConfig Config();

  // A window surface on `window`, which presents without waiting for the compositor (swap
  // interval 0); EGL_NO_SURFACE when none can be made.
  [[nodiscard]] EGLSurface CreateWindowSurface(EGLNativeWindowType window);
  // The size of the surface's buffers as EGL has them: the window's size, or the size of a
  // back buffer that the driver took before the window was resized.
  [[nodiscard]] TSize SurfaceSize(EGLSurface surface) const;
  [[nodiscard]] bool SwapBuffers(EGLSurface surface);

  [[nodiscard]] EGLDisplay Display() const { return display_; }

 private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
  bool hosted_;
  EGLConfig config_ = nullptr;
  bool configChosen_ = false;
};

// EGL's last error as text, for messages.
std::string EglErrorText();

}  // namespace plat::wayland
