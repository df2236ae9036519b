// The timers of a message loop: each ticks on a fixed grid of its interval, counted from the
// moment it was set; grid points that pass while the program is busy merge into one tick
// and are never caught up. Times are on the backend's own clock.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Types.h"

namespace plat {
class TimerSink;
}

namespace plat::core {

class TimerGrid {
 public:
  using Time = std::chrono::nanoseconds;

  explicit TimerGrid(TimerId firstId = 1) : nextId_(firstId) {}

  // Starts a timer whose first tick is one interval after `now`; an interval of 0 ms counts
  // as 1 ms, since every pass of the loop would otherwise be a tick.
  TimerId Add(TimerSink& sink, unsigned intervalMs, Time now);
  // False for a timer that does not run.
  bool Remove(TimerId id);

  struct Due {
    TimerId id = 0;
    TimerSink* sink = nullptr;
  };
  // The timer to tick at `now`: of those due, the one that came due first, and among equals
  // the one set first. Its next tick moves to the first grid point after `now`.
  std::optional<Due> TakeDue(Time now);
  // When the next tick comes due; none while no timer runs.
  [[nodiscard]] std::optional<Time> NextDue() const;
  [[nodiscard]] std::size_t Count() const { return timers_.size(); }

 private:
  struct Timer {
    TimerId id = 0;
    TimerSink* sink = nullptr;
    Time interval{};
    Time due{};
  };

  std::vector<Timer> timers_;  // in the order they were set
  TimerId nextId_;
};

}  // namespace plat::core
