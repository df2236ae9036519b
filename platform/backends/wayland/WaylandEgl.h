// EGL for the Wayland backend, kept apart from the windows so that it can be shared with
// another EGL backend: the display on the Wayland connection, the one configuration that every
// window of the backend renders with, OpenGL (not ES) contexts and window surfaces.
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
  // that never draws with OpenGL does not need one.
  explicit Egl(wl_display* display);
  ~Egl();
  Egl(const Egl&) = delete;
  Egl& operator=(const Egl&) = delete;

  // The window configuration: 8 bits per colour, no alpha (the compositor would blend the
  // window with what lies under it), the deepest depth buffer; nullptr when there is none.
  [[nodiscard]] EGLConfig Config();
  // The configuration as a pixel-format record (format 1 of every device context).
  [[nodiscard]] PixelFormatDescriptor Describe();

  // A context of the configuration, of the EGL_NONE-ended `attributes` (null for the
  // default) and sharing with `share`; EGL_NO_CONTEXT when none can be made.
  [[nodiscard]] EGLContext CreateContext(EGLContext share = EGL_NO_CONTEXT, const EGLint* attributes = nullptr);
  // Destroys the context, unbinding it first when it is bound.
  void DestroyContext(EGLContext context);
  // A window surface on `window`, which presents without waiting for the compositor (swap
  // interval 0); EGL_NO_SURFACE when none can be made.
  [[nodiscard]] EGLSurface CreateWindowSurface(EGLNativeWindowType window);
  // Destroys the surface, unbinding it first when it is bound.
  void DestroySurface(EGLSurface surface);
  // The size of the surface's buffers as EGL has them: the window's size, or the size of a
  // back buffer that the driver took before the window was resized.
  [[nodiscard]] TSize SurfaceSize(EGLSurface surface) const;
  // Binds the context and the surface to the thread; nothing is asked of EGL when they are
  // bound already. EGL_NO_SURFACE and EGL_NO_CONTEXT unbind. False when EGL refuses.
  bool MakeCurrent(EGLSurface surface, EGLContext context);
  [[nodiscard]] EGLSurface BoundSurface() const { return boundSurface_; }
  [[nodiscard]] EGLContext BoundContext() const { return boundContext_; }
  [[nodiscard]] bool SwapBuffers(EGLSurface surface);

  [[nodiscard]] EGLDisplay Display() const { return display_; }

 private:
  [[nodiscard]] int Attribute(EGLint attribute);

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLConfig config_ = nullptr;
  bool configChosen_ = false;
  EGLSurface boundSurface_ = EGL_NO_SURFACE;
  EGLContext boundContext_ = EGL_NO_CONTEXT;
};

// EGL's last error as text, for messages.
std::string EglErrorText();

}  // namespace plat::wayland
