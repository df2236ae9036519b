// The input queue: moves merged into the latest, everything else kept in order.
#include "InputQueue.h"

#include <algorithm>

namespace plat::core {

// Merges or appends at the tail of a vector and pops by advancing an index, so entries already
// popped stay stored until the queue drains.
void InputQueue::Push(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::Move && !Empty()) {
    InputEvent& last = events_.back();
    if (last.kind == InputEvent::Kind::Move && last.window == event.window && last.shift == event.shift) {
      last.x = event.x;
      last.y = event.y;
      last.located = event.located;
      return;
    }
  }
  events_.push_back(event);
}

std::optional<InputEvent> InputQueue::Pop() {
  if (Empty()) return std::nullopt;
  const InputEvent event = events_[head_++];
  // Once drained, the vector is emptied with its index, so that back() can never be an event
  // already handed out.
  if (Empty()) {
    events_.clear();
    head_ = 0;
  }
  return event;
}

void InputQueue::Locate(HWND window, int x, int y, TShiftState shift) {
  if (Empty()) return;
  InputEvent& last = events_.back();
  if (last.kind != InputEvent::Kind::Move || last.located || last.window != window) return;
  last.x = x;
  last.y = y;
  last.shift = shift;
  last.located = true;
}

void InputQueue::Forget(HWND window) {
  // The search starts at head_: removing popped entries in front of it would shift the waiting
  // ones and leave head_ past some of them.
  const auto first = events_.begin() + static_cast<std::ptrdiff_t>(head_);
  events_.erase(std::remove_if(first, events_.end(), [window](const InputEvent& e) { return e.window == window; }),
                events_.end());
  if (Empty()) {
    events_.clear();
    head_ = 0;
  }
}

}  // namespace plat::core
