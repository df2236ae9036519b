// The X11 backend's connection: opening the display, the error handlers, tearing down, and
// the lookups that every topic of the backend shares.
#include "X11Backend.h"

#include <X11/XKBlib.h>

#include <cstdlib>

#include "X11ErrorTrap.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"

namespace plat::x11 {
namespace {

// Ends the process when the server goes away: Xlib cannot continue after this handler, and
// waiting for a server that is gone would hang.
int ReportLostConnection(Display* display) {
  WriteDiagnostic(std::string("lost the connection to X display ") + DisplayString(display));
  std::_Exit(1);
}

}  // namespace

std::unique_ptr<Backend> Open() { return std::make_unique<X11Backend>(); }

X11Backend::X11Backend() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    const char* name = std::getenv("DISPLAY");
    throw Exception(name != nullptr ? "cannot open X display \"" + std::string(name) + "\""
                                    : std::string("cannot open X display (DISPLAY is not set)"));
  }
  XSetErrorHandler(ErrorTrap::Handle);
  XSetIOErrorHandler(ReportLostConnection);
  screen_ = DefaultScreen(display_);
  // A held key repeats its press alone, as on Win32, instead of a release and a press.
  XkbSetDetectableAutoRepeat(display_, True, nullptr);
  inputMethod_ = std::make_unique<InputMethod>(display_);
}

X11Backend::~X11Backend() {
  // GLX wants its contexts gone before the connection closes; the server frees the rest.
  glXMakeCurrent(display_, None, nullptr);
  for (const auto& [handle, context] : contexts_) glXDestroyContext(display_, context);
  for (const core::WindowRecord* window : Windows().InCreationOrder()) {
    if (const GC gc = static_cast<const X11Window*>(window)->gc; gc != nullptr) XFreeGC(display_, gc);
    if (const XIC context = static_cast<const X11Window*>(window)->inputContext; context != nullptr) {
      XDestroyIC(context);
    }
  }
  for (const auto& [shape, cursor] : cursors_) XFreeCursor(display_, cursor);
  inputMethod_.reset();
  XCloseDisplay(display_);
}

X11Window* X11Backend::FindWindow(HWND handle) const { return static_cast<X11Window*>(Windows().Find(handle)); }

X11Window* X11Backend::FindWindowByDC(HDC dc) const { return static_cast<X11Window*>(Windows().FindByDC(dc)); }

}  // namespace plat::x11
