// OpenGL entry points beyond OpenGL 1.1 on X11, through GLX. Mesa gives an address for any
// name, so callers check the context's version or extensions before they call.
#include "X11Backend.h"

namespace plat::x11 {

void* X11Backend::wglGetProcAddress(const char* name) {
  return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace plat::x11
