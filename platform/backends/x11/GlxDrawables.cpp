// The GLX driver's drawables: a GLX window for each GL child window, made with it and
// destroyed before it.
#include <string>

#include "GlxDriver.h"
// GLX and Xlib as the backend calls them.
#include "X11Backend.h"
#include "X11ErrorTrap.h"

namespace plat::x11 {

GLXDrawable GlxDriver::CreateDrawable(GLXFBConfig config, Window window) {
  ErrorTrap trap(display_);
  const GLXWindow made = glXCreateWindow(display_, config, window, nullptr);
  if (!trap.Failed() && made != None) return made;
  // Mesa keeps a record of a refused one too.
  if (made != None) glXDestroyWindow(display_, made);
  return Fail("GLX refused a window of the pixel format: " + trap.ErrorText(), GLXDrawable{None});
}

void GlxDriver::DestroyDrawable(GLXDrawable drawable) {
  if (drawable == None) return;
  // No context is left bound to a drawable that is gone.
  if (glXGetCurrentDrawable() == drawable) Release();
  glXDestroyWindow(display_, drawable);
}

}  // namespace plat::x11
