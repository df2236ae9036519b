// The timer grid: fixed grid points, merged ticks, the earliest due first.
#include "TimerGrid.h"

#include <algorithm>

namespace plat::core {

// Keeps the timers unsorted and scans them for each query. TakeDue hands out one timer a call and
// reschedules it at once, so repeated calls with the same time work through all that are due.
TimerId TimerGrid::Add(TimerSink& sink, unsigned intervalMs, Time now) {
  const Time interval = std::chrono::milliseconds(std::max(intervalMs, 1U));
  const TimerId id = nextId_++;
  timers_.push_back(Timer{id, &sink, interval, now + interval});
  return id;
}

bool TimerGrid::Remove(TimerId id) {
  return std::erase_if(timers_, [id](const Timer& t) { return t.id == id; }) != 0;
}

std::optional<TimerGrid::Due> TimerGrid::TakeDue(Time now) {
  auto due = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->due <= now && (due == timers_.end() || it->due < due->due)) due = it;
  }
  if (due == timers_.end()) return std::nullopt;
  // With an interval of 10, due at 20 and now 47, 27 / 10 + 1 = 3 intervals are added, giving 50.
  due->due += ((now - due->due) / due->interval + 1) * due->interval;
  return Due{due->id, due->sink};
}

std::optional<TimerGrid::Time> TimerGrid::NextDue() const {
  if (timers_.empty()) return std::nullopt;
  return std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; })
      ->due;
}

}  // namespace plat::core
