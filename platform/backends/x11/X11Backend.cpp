// The X11 backend's connection: opening the display, the error handlers, tearing down, and
// the lookups that every topic of the backend shares.
#include "X11Backend.h"

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Exceptions.h"

namespace plat {

std::unique_ptr<Backend> CreateSystemBackend() { return std::make_unique<x11::X11Backend>(); }

namespace x11 {
namespace {

// Reports a protocol error and lets the program go on: a failed request is not worth a crash.
int ReportProtocolError(Display* display, XErrorEvent* error) {
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "ogl: X error: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
               error->minor_code, error->resourceid);
  return 0;
}

// Ends the process when the server goes away: Xlib cannot continue after this handler, and
// waiting for a server that is gone would hang.
int ReportLostConnection(Display* display) {
  std::fprintf(stderr, "ogl: lost the connection to X display %s\n", DisplayString(display));
  std::_Exit(1);
}

// A write on a connection that the server has closed must reach ReportLostConnection, not
// end the process by SIGPIPE before it can say so. A program's own handler stays.
void IgnoreBrokenPipes() {
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) signal(SIGPIPE, SIG_IGN);
}

}  // namespace

X11Backend::X11Backend() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    const char* name = std::getenv("DISPLAY");
    throw Exception(name != nullptr ? "cannot open X display \"" + std::string(name) + "\""
                                    : std::string("cannot open X display (unset)"));
  }
  XSetErrorHandler(ReportProtocolError);
  XSetIOErrorHandler(ReportLostConnection);
  IgnoreBrokenPipes();
  screen_ = DefaultScreen(display_);
}

X11Backend::~X11Backend() {
  // GLX wants its contexts gone before the connection closes; the server frees the rest.
  glXMakeCurrent(display_, None, nullptr);
  for (const auto& [handle, context] : contexts_) glXDestroyContext(display_, context);
  for (const auto& window : windows_) {
    if (window->gc != nullptr) XFreeGC(display_, window->gc);
  }
  XCloseDisplay(display_);
}

X11Window* X11Backend::FindWindow(HWND handle) {
  if (handle == 0) return nullptr;
  const auto it =
      std::find_if(windows_.begin(), windows_.end(), [handle](const auto& w) { return w->handle == handle; });
  return it == windows_.end() ? nullptr : it->get();
}

X11Window* X11Backend::FindWindowByDC(HDC dc) {
  if (dc == 0) return nullptr;
  const auto it = std::find_if(windows_.begin(), windows_.end(), [dc](const auto& w) { return w->dc == dc; });
  return it == windows_.end() ? nullptr : it->get();
}

}  // namespace x11
}  // namespace plat
