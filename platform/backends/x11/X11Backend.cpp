// The X11 backend's connection: opening the display, the error handlers, tearing down, and
// the lookups that every topic of the backend shares.
#include "X11Backend.h"

#include <signal.h>

#include <cstdlib>

#include "X11ErrorTrap.h"
#include "X11ServerLoss.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"

namespace plat::x11 {
namespace {

// Ends the process when the server goes away: Xlib cannot continue after this handler, and
// waiting for a server that is gone would hang.
int ReportLostConnection(Display* display) {
  WriteLostConnection(display);
  std::_Exit(1);
}

// A write on a connection that the server has closed must reach ReportLostConnection, not
// end the process by SIGPIPE before it can say so. A program's own handler stays.
void IgnoreBrokenPipes() {
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) signal(SIGPIPE, SIG_IGN);
}

}  // namespace

std::unique_ptr<Backend> Open() { return std::make_unique<X11Backend>(); }

X11Backend::X11Backend() {
  // Without DISPLAY there is no server to ask, and libX11 need not even be opened.
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr) throw EWindowSystemAbsent("cannot open X display (DISPLAY is not set)");
  // Before the connection: loading a library takes a file descriptor for a moment, and in a
  // process with few left the connection takes the last.
  LoadXlib();
  OpenGlx();
  // Before opening: a server that goes away while the connection is being set up is a lost
  // connection too, not Xlib's own message.
  XSetIOErrorHandler(ReportLostConnection);
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) throw Exception("cannot open X display \"" + std::string(name) + "\"");
  ErrorTrap::Install(display_);
  IgnoreBrokenPipes();
  screen_ = DefaultScreen(display_);
  glx_ = std::make_unique<GlxDriver>(display_, screen_);
  frameSync_ = std::make_unique<FrameSync>(display_);
  // A held key repeats its press alone, as on Win32, instead of a release and a press.
  XkbSetDetectableAutoRepeat(display_, True, nullptr);
  inputMethod_ = std::make_unique<InputMethod>(display_);
}

X11Backend::~X11Backend() {
  // GLX wants its contexts gone before the connection closes; the server frees the rest.
  glx_->Release();
  glx_.reset();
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

}  // namespace plat::x11
