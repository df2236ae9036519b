// Writes the swap log with one write(2) per line: nothing is buffered in the process, so a
// program that ends through _exit or a signal still leaves every swap it made in the file.
#include "SwapLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace swapcounter {

SwapLog::SwapLog() {
  const char* path = std::getenv("OGL_SWAP_LOG");
  if (path == nullptr || *path == '\0') return;
  fd_ = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) std::fprintf(stderr, "ogl_swapcounter: cannot open %s\n", path);
}

SwapLog::~SwapLog() {
  if (fd_ >= 0) close(fd_);
}

void SwapLog::Record(std::uint64_t swap, std::int64_t monotonicNanoseconds) {
  char line[64];
  const int length = std::snprintf(line, sizeof line, "%llu %lld\n", static_cast<unsigned long long>(swap),
                                   static_cast<long long>(monotonicNanoseconds));
  Write(line, length);
}

void SwapLog::Write(const char* line, int length) {
  if (fd_ < 0) return;
  if (write(fd_, line, static_cast<size_t>(length)) != length) {
    std::fprintf(stderr, "ogl_swapcounter: short write to the swap log\n");
  }
}

SwapLog& TheLog() {
  static SwapLog log;
  return log;
}

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace swapcounter
