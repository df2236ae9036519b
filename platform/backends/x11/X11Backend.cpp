// The X11 backend's seam object: made on its connection, torn down before it, and the lookups
// that every topic of the backend shares.
#include "X11Backend.h"

namespace plat::x11 {

std::unique_ptr<Backend> Open() { return std::make_unique<X11Backend>(); }

X11Backend::X11Backend() = default;

X11Backend::~X11Backend() {
  Display* display = connection_.XDisplay();
  for (const core::WindowRecord* window : Windows().InCreationOrder()) {
    if (const GC gc = static_cast<const X11Window*>(window)->gc; gc != nullptr) XFreeGC(display, gc);
    if (const XIC context = static_cast<const X11Window*>(window)->inputContext; context != nullptr) {
      XDestroyIC(context);
    }
  }
}

X11Window* X11Backend::FindWindow(HWND handle) const { return static_cast<X11Window*>(Windows().Find(handle)); }

}  // namespace plat::x11
