// The headless backend's injected events: a queue under a lock, with a condition the loop
// waits on.
#include "HeadlessEvents.h"

namespace plat::headless {

void InjectedEvents::Push(const Injected& event) {
  {
    const std::lock_guard lock(mutex_);
    events_.push_back(event);
  }
  arrived_.notify_one();
}

std::vector<Injected> InjectedEvents::Take() {
  std::vector<Injected> taken;
  const std::lock_guard lock(mutex_);
  taken.swap(events_);
  return taken;
}

bool InjectedEvents::Pending() {
  const std::lock_guard lock(mutex_);
  return !events_.empty();
}

void InjectedEvents::WaitFor(std::optional<std::chrono::steady_clock::time_point> wake) {
  std::unique_lock lock(mutex_);
  const auto pending = [this] { return !events_.empty(); };
  if (wake) {
    arrived_.wait_until(lock, *wake, pending);
  } else {
    arrived_.wait(lock, pending);
  }
}

}  // namespace plat::headless
