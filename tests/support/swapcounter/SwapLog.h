// The swap log: one line per buffer swap, "<swap number> <CLOCK_MONOTONIC nanoseconds>",
// appended as each swap happens, so that the log is complete however the process ends.
#pragma once

#include <cstdint>

namespace swapcounter {

class SwapLog {
 public:
  // Opens (and truncates) the file named by OGL_SWAP_LOG; without it, logs nothing.
  SwapLog();
  ~SwapLog();
  SwapLog(const SwapLog&) = delete;
  SwapLog& operator=(const SwapLog&) = delete;

  void Record(std::uint64_t swap, std::int64_t monotonicNanoseconds);

 private:
  int fd_ = -1;
};

// The current CLOCK_MONOTONIC time in nanoseconds.
std::int64_t MonotonicNanoseconds();

}  // namespace swapcounter
