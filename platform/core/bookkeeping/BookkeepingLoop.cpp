// The message loop of the backends that keep their books in the core: the quit request,
// then close requests, then moves by the system (merged, one report per window), then the
// user's input, then paints in creation order, then due ticks, else a wait until the window
// system has news or the next tick is due (while the pointer moves, until the next tick).
#include <algorithm>

#include "BookkeepingBackend.h"

namespace plat::core {

bool BookkeepingBackend::ProcessNextMessage() {
  bool waitRead = false;  // the last wait read the window system (WaitReadsEvents)
  for (;;) {
    if (quitPosted_) {
      quitPosted_ = false;
      Dispatching(Dispatch::Quit, 0);
      return false;
    }
    if (!waitRead && ReadBeforeDelivering()) ReadEvents();
    waited_ = false;
    // What the window system reported may have posted the quit (a destroyed main window):
    // waiting now could be for ever.
    if (quitPosted_) continue;
    if (DeliverClose() || DeliverBounds() || DeliverInput() || DeliverPaint() || DeliverTick()) return true;
    WaitForNews();
    waited_ = true;
    waitRead = WaitReadsEvents();
  }
}

// While the pointer moves, the window system is read once per wait (see WaitForNews). A
// backend whose wait reads it is read neither right after that wait nor, when the books hold
// nothing to deliver, before the wait that comes next and reads: two polls fewer a tick.
bool BookkeepingBackend::ReadBeforeDelivering() {
  if (!waited_ && PointerMoving()) return false;
  return waited_ || !WaitReadsEvents() || MessagePending() || TickDue();
}

bool BookkeepingBackend::TickDue() {
  const std::optional<Time> next = timers_.NextDue();
  return next && *next <= TimeNow();
}

bool BookkeepingBackend::PointerMoving() { return movedAt_ && TimeNow() < *movedAt_ + kMoveBatch; }

// While the pointer moves, the window system's news is taken once per tick, and at least
// every kMoveBatch, instead of on every move: the moves that come meanwhile merge into one,
// and the program is not woken a thousand times a second by a moving mouse. Other input
// waits as long, at most.
void BookkeepingBackend::WaitForNews() {
  const std::optional<Time> next = timers_.NextDue();
  if (PointerMoving()) {
    Doze(next ? std::min(*next, *movedAt_ + kMoveBatch) : *movedAt_ + kMoveBatch);
    return;
  }
  movedAt_.reset();
  Wait(next);
}

// The exit status belongs to the application; here the quit only ends the loop.
void BookkeepingBackend::PostQuitMessage(int /*exitCode*/) { quitPosted_ = true; }

void BookkeepingBackend::QueueClose(HWND window) { closeRequests_.push_back(window); }

bool BookkeepingBackend::DeliverClose() {
  while (!closeRequests_.empty()) {
    const HWND handle = closeRequests_.front();
    closeRequests_.pop_front();
    if (WindowRecord* w = windows_.Find(handle)) {
      Dispatching(Dispatch::Close, handle);
      w->sink->CloseRequested();
      return true;
    }
  }
  return false;
}

bool BookkeepingBackend::Paintable(const WindowRecord& window) const {
  return window.update.Pending() && !window.awaitingExpose && !window.awaitingFrame && windows_.Viewable(window);
}

bool BookkeepingBackend::DeliverPaint() {
  for (WindowRecord* w : windows_.InCreationOrder()) {
    if (!Paintable(*w)) continue;
    const HWND handle = w->handle;
    const std::uint64_t begun = w->paintsBegun;
    Dispatching(Dispatch::Paint, handle);
    w->sink->PaintRequested();
    // A sink that did not paint would be asked again at once, for ever.
    if (WindowRecord* still = windows_.Find(handle); still != nullptr && still->paintsBegun == begun) {
      still->update.Clear();
    }
    return true;
  }
  return false;
}

bool BookkeepingBackend::DeliverTick(std::optional<Time> dueBy) {
  const auto due = timers_.TakeDue(dueBy ? *dueBy : TimeNow());
  if (!due) return false;
  Dispatching(Dispatch::Tick, due->id);
  due->sink->Tick();
  return true;
}

TimerId BookkeepingBackend::SetTimer(TimerSink& sink, unsigned interval) {
  return timers_.Add(sink, interval, TimeNow());
}

void BookkeepingBackend::KillTimer(TimerId timer) { timers_.Remove(timer); }

}  // namespace plat::core
