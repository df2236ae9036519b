// The X11 backend's connection: opening the display with the error handlers, closing it, and
// what the connection keeps for all its windows: the X focus, the windows that another client
// destroyed and the errors nobody waited for.
#include "X11Connection.h"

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

X11Connection::X11Connection() {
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
  // A held key repeats its press alone, as on Win32, instead of a release and a press.
  XkbSetDetectableAutoRepeat(display_, True, nullptr);
  inputMethod_ = std::make_unique<InputMethod>(display_);
  cursors_ = std::make_unique<PointerShapes>(display_, Root());
}

X11Connection::~X11Connection() {
  // GLX wants its contexts gone before the connection closes; the server frees the rest.
  glx_->MakeCurrent(nullptr, 0);
  glx_.reset();
  cursors_.reset();
  inputMethod_.reset();
  XCloseDisplay(display_);
}

// After the program's own resizes, their Expose events are waited for, so that they join
// the paint that the resize asked for instead of asking for a second one.
void X11Connection::SyncAfterResizes() {
  if (!resizedSinceSync_) return;
  resizedSinceSync_ = false;
  XSync(display_, False);
}

// Requests on a window that another client destroyed fail until the backend hears of it;
// those failures are expected. Every other one is reported, and the program goes on.
void X11Connection::ReportUntrappedErrors() const {
  for (const ErrorTrap::Untrapped& error : ErrorTrap::TakeUntrapped()) {
    if (!destroyedBySystem_.contains(error.resource)) WriteDiagnostic("X error: " + error.text);
  }
}

void X11Connection::GiveFocus(HWND window) {
  if (window == xFocus_) return;
  xFocus_ = window;
  // The books may not have heard yet that another client unmapped it.
  ErrorTrap trap(display_);
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  (void)trap.Failed();
}

}  // namespace plat::x11
