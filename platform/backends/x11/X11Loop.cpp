// The X11 backend's message loop: X events into update regions and close requests, paints
// before timer ticks, timers on a fixed grid, and a wait in poll() that never spins.
#include <poll.h>

#include <algorithm>

#include "X11Backend.h"
#include "X11MessageBox.h"
#include "X11Properties.h"

namespace plat::x11 {

bool X11Backend::ProcessNextMessage() {
  for (;;) {
    if (quitPosted_) {
      quitPosted_ = false;
      return false;
    }
    ReadPendingEvents();
    if (DeliverQueuedClose() || DeliverPaint() || DeliverDueTimer()) return true;
    WaitForEvents();
  }
}

// The exit status belongs to the application; here the quit only ends the loop.
void X11Backend::PostQuitMessage(int /*exitCode*/) { quitPosted_ = true; }

void X11Backend::ReadPendingEvents() {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    HandleEvent(event);
  }
}

void X11Backend::HandleEvent(const XEvent& event) {
  for (MessageBoxWindow* box : openBoxes_) {
    if (box->HandleEvent(event)) return;
  }
  X11Window* window = FindWindow(event.xany.window);
  if (window == nullptr) return;
  switch (event.type) {
    case Expose: {
      const XExposeEvent& e = event.xexpose;
      const TRect area{e.x, e.y, e.x + e.width, e.y + e.height};
      InvalidateRect(window->handle, &area, true);
      break;
    }
    case MapNotify:
      window->mapped = true;
      break;
    case UnmapNotify:
      window->mapped = false;
      break;
    case ConfigureNotify:
      if (window->parent == 0) HandleConfigure(*window, event.xconfigure);
      break;
    case ClientMessage:
      if (IsDeleteRequest(display_, event)) closeRequests_.push_back(window->handle);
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
  const bool moved = x != window.x || y != window.y;
  const bool resized = event.width != window.xWidth || event.height != window.xHeight;
  if (!moved && !resized) return;
  window.x = x;
  window.y = y;
  if (resized) {
    window.width = window.xWidth = event.width;
    window.height = window.xHeight = event.height;
  }
  window.sink->BoundsChanged(window.x, window.y, window.width, window.height);
}

bool X11Backend::DeliverQueuedClose() {
  while (!closeRequests_.empty()) {
    const HWND handle = closeRequests_.front();
    closeRequests_.pop_front();
    if (X11Window* window = FindWindow(handle)) {
      window->sink->CloseRequested();
      return true;
    }
  }
  return false;
}

bool X11Backend::DeliverPaint() {
  for (const auto& window : windows_) {
    if (!window->updatePending || !Viewable(*window)) continue;
    const HWND handle = window->handle;
    window->painted = false;
    window->sink->PaintRequested();
    // A sink that did not paint would be asked again at once, for ever.
    if (X11Window* still = FindWindow(handle); still != nullptr && !still->painted) EndPaint(handle);
    return true;
  }
  return false;
}

bool X11Backend::DeliverDueTimer() {
  const Clock::time_point now = Clock::now();
  auto due = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->due <= now && (due == timers_.end() || it->due < due->due)) due = it;
  }
  if (due == timers_.end()) return false;
  // The next grid point; those that passed while the program was busy merge into this tick.
  due->due += due->interval;
  if (due->due <= now) due->due += ((now - due->due) / due->interval + 1) * due->interval;
  TimerSink* sink = due->sink;
  sink->Tick();
  return true;
}

void X11Backend::WaitForEvents() {
  XFlush(display_);
  if (XEventsQueued(display_, QueuedAlready) > 0) return;
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  if (timers_.empty()) {
    ppoll(&connection, 1, nullptr, nullptr);
    return;
  }
  const auto next = std::min_element(timers_.begin(), timers_.end(),
                                     [](const X11Timer& a, const X11Timer& b) { return a.due < b.due; });
  // To the nanosecond: a wait rounded to whole milliseconds would wake up to 1 ms late and
  // shift the ticks off the grid; ppoll never ends before the time given, so nothing spins.
  const auto wait = std::max(std::chrono::duration_cast<std::chrono::nanoseconds>(next->due - Clock::now()),
                             std::chrono::nanoseconds::zero());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  const timespec timeout{static_cast<time_t>(seconds.count()), static_cast<long>((wait - seconds).count())};
  ppoll(&connection, 1, &timeout, nullptr);
}

TimerId X11Backend::SetTimer(TimerSink& sink, unsigned interval) {
  // A zero interval would make every pass of the loop a tick.
  const Clock::duration period = std::chrono::milliseconds(std::max(interval, 1U));
  const TimerId id = nextTimer_++;
  timers_.push_back(X11Timer{id, &sink, period, Clock::now() + period});
  return id;
}

void X11Backend::KillTimer(TimerId timer) {
  std::erase_if(timers_, [timer](const X11Timer& t) { return t.id == timer; });
}

}  // namespace plat::x11
