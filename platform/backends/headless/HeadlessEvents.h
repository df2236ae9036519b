// The window system's own events of the headless backend, which tests and tools inject from
// any thread: kept in order until the loop takes them, and waking the loop when they come.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Backend.h"

namespace plat::headless {

struct Injected {
  enum class Kind : unsigned char { Close, Expose, Move, Destroy } kind;
  HWND window = 0;
  TRect area;  // the exposed area, or the new bounds as x, y, width, height
};

class InjectedEvents {
 public:
  void Push(const Injected& event);
  // What came since the last call, in order.
  std::vector<Injected> Take();
  [[nodiscard]] bool Pending();
  // Returns when an event is pending or `wake` has come (never, when not given).
  void WaitFor(std::optional<std::chrono::steady_clock::time_point> wake);

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Injected> events_;
};

}  // namespace plat::headless
