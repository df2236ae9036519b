// libX11 opened by its versioned name when the X11 backend is tried, and its table filled
// (see XlibEntries.h).
#include "XlibEntries.h"

#include "SystemLibrary.h"

namespace plat::x11 {

XlibEntries xlib;

void LoadXlib() {
  if (xlib.XOpenDisplay != nullptr) return;
  const core::SystemLibrary library({"libX11.so.6"});
  // Filled aside, so that a library without one of the names leaves the table empty.
  XlibEntries entries;
#define OGL_XLIB_BIND(name) library.Bind(entries.name, #name);
  OGL_XLIB_ENTRY_POINTS(OGL_XLIB_BIND)
#undef OGL_XLIB_BIND
  xlib = entries;
}

}  // namespace plat::x11
