// Finds a window by its WM_NAME and sends it WM_DELETE_WINDOW, as a window manager would.
#include "CloseRequest.h"

#include <X11/Xlib.h>

#include "Process.h"
#include "XProbe.h"

namespace bench {

std::int64_t SendCloseRequest(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 0;
  std::int64_t sentAt = 0;
  if (const auto window = xprobe::FindWindowByTitle(display, title)) {
    sentAt = MonotonicNanoseconds();
    xprobe::SendDeleteWindow(display, *window);
    XSync(display, False);
  }
  XCloseDisplay(display);
  return sentAt;
}

}  // namespace bench
