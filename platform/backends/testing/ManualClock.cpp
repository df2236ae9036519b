// The manual clock's waits: the next moment is the loop's deadline or the earliest
// scheduled action, and each wait is logged with the time it reached.
#include "platform/testing/ManualClock.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "TestingLog.h"

namespace plat::testing {

void ManualClock::At(std::uint64_t time, std::function<void()> action) {
  scheduled_.push_back({time, std::move(action)});
}

void ManualClock::Wait(std::optional<std::uint64_t> until) {
  std::optional<std::uint64_t> next = until;
  for (const auto& s : scheduled_) next = std::min(next.value_or(s.time), s.time);
  if (!next) throw std::logic_error("the message loop would wait for ever: no timer runs and nothing is scheduled");
  ++waits_;
  now_ = std::max(now_, *next);
  Log([&] { return "Wait(" + Num(now_) + ")"; });
  std::vector<Scheduled> due;
  std::erase_if(scheduled_, [&](Scheduled& s) {
    if (s.time > now_) return false;
    due.push_back(std::move(s));
    return true;
  });
  for (auto& s : due) s.action();
}

}  // namespace plat::testing
