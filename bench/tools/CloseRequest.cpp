// Finds a window by its WM_NAME and sends it WM_DELETE_WINDOW, as a window manager would.
#include "CloseRequest.h"

#include <X11/Xlib.h>

#include <memory>

#include "Process.h"

namespace bench {
namespace {

Window FindByTitle(Display* display, Window under, const std::string& title) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return None;
  const std::unique_ptr<Window, int (*)(void*)> owned(children, XFree);
  for (unsigned i = 0; i < count; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      const bool match = title == name;
      XFree(name);
      if (match) return children[i];
    }
  }
  return None;
}

}  // namespace

std::int64_t SendCloseRequest(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 0;
  const Window window = FindByTitle(display, DefaultRootWindow(display), title);
  std::int64_t sentAt = 0;
  if (window != None) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    sentAt = MonotonicNanoseconds();
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
  }
  XCloseDisplay(display);
  return sentAt;
}

}  // namespace bench
