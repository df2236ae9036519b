// The swap log: one line per buffer swap, "<swap number> <CLOCK_MONOTONIC nanoseconds>",
// appended as each swap happens, so that the log is complete however the process ends.
// With OGL_SWAP_GEOMETRY set, a swap's line goes on with the viewport's width and height and
// the drawable's; lines of other events begin with a word (see DrawLog.cpp).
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
  // Writes one line as it is, with its newline.
  void Write(const char* line, int length);

 private:
  int fd_ = -1;
};

// The current CLOCK_MONOTONIC time in nanoseconds.
std::int64_t MonotonicNanoseconds();

// The one log of the library, which the swaps and the drawing calls share.
SwapLog& TheLog();

}  // namespace swapcounter
