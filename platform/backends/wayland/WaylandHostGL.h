// Our OpenGL beside a host toolkit's on the host's display. EGL keeps one display per native
// display, so a host that draws with OpenGL on the same wl_display (GTK 4's renderer) shares
// our EGLDisplay and the thread's binding, and may keep its context bound between its frames,
// trusting that nobody moved it. What the host had bound (display, surfaces, context, client
// API) is read when our GL work begins and bound again when it ends, after ours is released
// through the driver, whose books then say that nothing of ours is bound.
#pragma once

#include <EGL/egl.h>

#include <optional>

#include "EglDriver.h"
#include "EglEntries.h"

namespace plat::wayland {

class HostGL {
 public:
  // When the host gets its binding back: after one of our GL calls unless the program keeps
  // a context current past it (it draws between its calls: make current, draw, swap,
  // release), or after a pass of our loop, once the host's code runs next whatever the
  // program keeps current.
  enum class Until { kProgramReleases, kPassEnds };

  // Our GL work while it lives; nested scopes read the host's binding once, and only the
  // outermost gives it back.
  class Scope {
   public:
    Scope(HostGL& host, Until until);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    HostGL& host_;
    Until until_;
  };

  // `hosted`: the display is a host's; otherwise the scopes ask EGL nothing.
  HostGL(bool hosted, egl::Driver& gl) : hosted_(hosted), gl_(gl) {}

 private:
  struct Binding {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface draw = EGL_NO_SURFACE;
    EGLSurface read = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    EGLenum api = EGL_NONE;
  };
  static Binding ThreadBinding();
  void Enter();
  void Leave(Until until);
  void GiveBack(const Binding& host);

  bool hosted_;
  egl::Driver& gl_;
  int depth_ = 0;
  // The host's binding while ours may be bound in its place.
  std::optional<Binding> saved_;
};

}  // namespace plat::wayland
