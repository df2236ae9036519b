// The testing backend's clock: milliseconds that move only when the loop waits or a test
// moves them, and actions scheduled for a moment on it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace plat::testing {

class ManualClock {
 public:
  [[nodiscard]] std::uint64_t Now() const { return now_; }
  void Advance(std::uint64_t milliseconds) { now_ += milliseconds; }
  void At(std::uint64_t time, std::function<void()> action);
  [[nodiscard]] int Waits() const { return waits_; }

  // One wait of the loop: the clock moves to `until` or to the earliest scheduled action,
  // whichever comes first, and runs the actions due by then. Raises std::logic_error when
  // there is neither, as such a wait would last for ever.
  void Wait(std::optional<std::uint64_t> until);

 private:
  struct Scheduled {
    std::uint64_t time = 0;
    std::function<void()> action;
  };

  std::vector<Scheduled> scheduled_;
  std::uint64_t now_ = 0;
  int waits_ = 0;
};

}  // namespace plat::testing
