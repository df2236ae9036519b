// The X11 backend's share of the message loop: X events into the core's books, and a wait
// in ppoll() on the X connection that ends when the next tick is due and never spins.
#include <poll.h>
#include <time.h>

#include <algorithm>

#include "X11Backend.h"
#include "X11MessageBox.h"
#include "X11Properties.h"

namespace plat::x11 {

void X11Backend::ReadEvents() {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    // The input method sees every event first; key events are filtered where they are handled.
    if (event.type != KeyPress && event.type != KeyRelease && XFilterEvent(&event, None) == True) continue;
    HandleEvent(event);
  }
}

void X11Backend::HandleEvent(const XEvent& event) {
  for (MessageBoxWindow* box : openBoxes_) {
    if (box->HandleEvent(event)) return;
  }
  // A changed keyboard map goes to every client, for no window in particular.
  if (event.type == MappingNotify) {
    XMappingEvent mapping = event.xmapping;
    XRefreshKeyboardMapping(&mapping);
    return;
  }
  X11Window* window = FindWindow(event.xany.window);
  if (window == nullptr) return;
  if (IsInputEvent(event.type)) {
    HandleInput(*window, event);
    return;
  }
  switch (event.type) {
    case Expose: {
      const XExposeEvent& e = event.xexpose;
      const TRect area{e.x, e.y, e.x + e.width, e.y + e.height};
      InvalidateRect(window->handle, &area, true);
      break;
    }
    case MapNotify:
      window->shown = true;
      FollowFocus();
      break;
    case UnmapNotify:
      window->shown = false;
      break;
    case ConfigureNotify:
      if (window->parent == 0) HandleConfigure(*window, event.xconfigure);
      break;
    case DestroyNotify:
      // Another client destroyed the window: ours go through DestroyNativeWindow, which
      // forgets them before the server reports it.
      DestroyedBySystem(window->handle);
      break;
    case ClientMessage:
      if (IsDeleteRequest(display_, event)) QueueClose(window->handle);
      break;
    default:
      break;
  }
}

void X11Backend::HandleConfigure(X11Window& window, const XConfigureEvent& event) {
  int x = event.x;
  int y = event.y;
  // A real event gives the place in the parent, which is a window manager's frame when
  // there is one; a synthetic one, sent by the window manager, gives it on the screen.
  if (!event.send_event) {
    Window child = None;
    XTranslateCoordinates(display_, window.handle, RootWindow(display_, screen_), 0, 0, &x, &y, &child);
  }
  const bool resized = event.width != window.xWidth || event.height != window.xHeight;
  if (resized) {
    window.xWidth = event.width;
    window.xHeight = event.height;
  }
  MovedBySystem(window, x, y, resized ? event.width : window.width, resized ? event.height : window.height);
}

void X11Backend::Wait(std::optional<Time> until) {
  XFlush(display_);
  if (XEventsQueued(display_, QueuedAlready) > 0) return;
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  if (!until) {
    ppoll(&connection, 1, nullptr, nullptr);
    return;
  }
  // To the nanosecond: a wait rounded to whole milliseconds would wake up to 1 ms late and
  // shift the ticks off the grid; ppoll never ends before the time given, so nothing spins.
  const auto wait = std::max(*until - TimeNow(), Time::zero());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  const timespec timeout{static_cast<time_t>(seconds.count()), static_cast<long>((wait - seconds).count())};
  ppoll(&connection, 1, &timeout, nullptr);
}

void X11Backend::Doze(Time until) {
  XFlush(display_);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(until);
  const timespec at{static_cast<time_t>(seconds.count()), static_cast<long>((until - seconds).count())};
  // The clock of TimeNow: steady_clock is CLOCK_MONOTONIC.
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

X11Backend::Time X11Backend::TimeNow() {
  return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace plat::x11
