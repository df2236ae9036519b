// The X11 backend's share of the message loop: X events into the core's books, and a wait
// in ppoll() on the X connection that ends when the next tick is due and never spins.
#include <poll.h>
#include <time.h>

#include <algorithm>

#include "X11Backend.h"
#include "X11ErrorTrap.h"
#include "X11MessageBox.h"
#include "X11Properties.h"

namespace plat::x11 {

void X11Backend::ReadEvents() {
  // After the program's own resizes, their Expose events are waited for, so that they join
  // the paint that the resize asked for instead of asking for a second one.
  connection_.SyncAfterResizes();
  while (XPending(connection_.XDisplay()) > 0) {
    XEvent event;
    XNextEvent(connection_.XDisplay(), &event);
    // The input method sees every event first; key events are filtered where they are handled.
    if (event.type != KeyPress && event.type != KeyRelease && XFilterEvent(&event, None) == True) continue;
    HandleEvent(event);
  }
  TranslatePending();
  connection_.ReportUntrappedErrors();
  if (frameSync_.Paces()) frameSync_.ExpireWaits(TimeNow());
}

void X11Backend::HandleEvent(const XEvent& event) {
  for (MessageBoxWindow* box : connection_.OpenBoxes()) {
    if (box->HandleEvent(event)) return;
  }
  // A changed keyboard map goes to every client, for no window in particular.
  if (event.type == MappingNotify) {
    XMappingEvent mapping = event.xmapping;
    XRefreshKeyboardMapping(&mapping);
    return;
  }
  X11Window* window = FindWindow(event.xany.window);
  // Exposures of a GL child window are the window's own.
  if (window == nullptr && event.type == Expose) window = FindWindowByGLWindow(event.xany.window);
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
      window->awaitingExpose = false;
      break;
    }
    case MapNotify:
      window->shown = true;
      FollowFocus();
      break;
    case UnmapNotify:
      window->shown = false;
      AwaitExpose(window->handle);
      frameSync_.Unmapped(window->handle);
      break;
    case PropertyNotify:
      if (IsTopLevel(*window)) HandleProperty(*window, event.xproperty);
      break;
    case ConfigureNotify:
      if (IsTopLevel(*window)) HandleConfigure(*window, event.xconfigure);
      break;
    case DestroyNotify:
      HandleDestroyed(*window);
      break;
    case ClientMessage:
      if (!frameSync_.TakeMessage(event.xclient) && IsDeleteRequest(connection_.XDisplay(), event)) {
        QueueClose(window->handle);
      }
      break;
    default:
      break;
  }
}

// Another client destroyed the window: ours go through DestroyNativeWindow, which forgets
// them before the server reports it.
void X11Backend::HandleDestroyed(const X11Window& window) {
  const HWND highest = HighestDestroyed(window);
  for (const HWND each : Windows().Subtree(highest)) {
    connection_.NoteDestroyedBySystem(each);
    // The GL window inside a view's window goes with it.
    if (const X11Window* w = FindWindow(each); w != nullptr && w->glWindow != None) {
      connection_.NoteDestroyedBySystem(w->glWindow);
    }
  }
  DestroyedBySystem(highest);
}

// The server reports a destroyed tree deepest first; the sinks hear it from the top, as
// when the program destroys it, so the walk goes up while the parent is gone too.
HWND X11Backend::HighestDestroyed(const X11Window& window) {
  HWND highest = window.handle;
  for (X11Window* parent = FindWindow(window.parent); parent != nullptr; parent = FindWindow(parent->parent)) {
    ErrorTrap trap(connection_.XDisplay());
    XWindowAttributes attributes;
    XGetWindowAttributes(connection_.XDisplay(), parent->handle, &attributes);
    if (!trap.Failed()) break;
    highest = parent->handle;
  }
  return highest;
}

void X11Backend::Wait(std::optional<Time> wanted) {
  // A view waiting for the compositor paints when its wait ends, whatever else is due.
  const std::optional<Time> until = frameSync_.WakeBy(wanted);
  GiveShapesEnteredBeforeWait();
  XFlush(connection_.XDisplay());
  if (XEventsQueued(connection_.XDisplay(), QueuedAlready) > 0) return;
  pollfd connection{ConnectionNumber(connection_.XDisplay()), POLLIN, 0};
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
  GiveShapesEnteredBeforeWait();
  XFlush(connection_.XDisplay());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(until);
  const timespec at{static_cast<time_t>(seconds.count()), static_cast<long>((until - seconds).count())};
  // The clock of TimeNow: steady_clock is CLOCK_MONOTONIC.
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

X11Backend::Time X11Backend::TimeNow() {
  return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace plat::x11
