// The visual that a view gets by default, for the baselines on plain Xlib and GLX to ask for the
// same one.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace bench {

// The deepest depth buffer with 8-bit colour channels, double-buffered RGBA; null when the
// display has none. The caller frees it with XFree.
XVisualInfo* ChooseViewVisual(Display* display);

}  // namespace bench
