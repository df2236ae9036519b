// The GLX driver's drawables: a GLX window for each GL child window, made with it and
// destroyed before it.
#include "GlxDriver.h"
// GLX and Xlib as the backend calls them.
#include "X11Backend.h"
#include "X11ErrorTrap.h"

namespace plat::x11 {

GLXDrawable GlxDriver::CreateDrawable(GLXFBConfig config, Window window) {
  ErrorTrap trap(display_);
  const GLXWindow made = glXCreateWindow(display_, config, window, nullptr);
  if (!trap.Failed() && made != None) return made;
  if (made != None) glXDestroyWindow(display_, made);
  return window;
}

void GlxDriver::DestroyDrawable(GLXDrawable drawable, Window window) {
  if (drawable == None || drawable == window) return;
  // No context is left bound to a drawable that is gone.
  if (glXGetCurrentDrawable() == drawable) Release();
  // The server has freed it already when another client destroyed the window.
  ErrorTrap trap(display_);
  glXDestroyWindow(display_, drawable);
  (void)trap.Failed();
}

}  // namespace plat::x11
