// A program started for measurement: the time just before its exec, its CPU clock, what
// /proc says of its main thread, and its end with the resource use of the whole process.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds, the clock of the swap log.
std::int64_t MonotonicNanoseconds();

struct Exit {
  int status = -1;  // the exit status, or -1 when a signal ended the process
  std::int64_t exitedAt = 0;
  long peakResidentKiB = 0;
};

class Process {
 public:
  // Starts `argv` with `environment` added to this process's own; raises std::runtime_error
  // when the exec fails.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  [[nodiscard]] pid_t Id() const { return pid_; }
  // CLOCK_MONOTONIC just before the exec, taken in the child.
  [[nodiscard]] std::int64_t ExecAt() const { return execAt_; }
  [[nodiscard]] bool Running() const;
  // CPU time of all its threads so far.
  [[nodiscard]] std::int64_t CpuNanoseconds() const;
  // CPU time of the main thread alone so far (the scheduler's count, to the nanosecond).
  [[nodiscard]] std::int64_t MainThreadCpuNanoseconds() const;
  // voluntary_ctxt_switches of the main thread: each is one sleep, so one wake-up.
  [[nodiscard]] long MainThreadVoluntarySwitches() const;
  // The main thread's /proc syscall line: the call it is blocked in and its arguments.
  [[nodiscard]] std::string MainThreadSyscall() const;

  // Waits for the end and reaps the process.
  Exit Wait();
  void Kill();

 private:
  pid_t pid_ = -1;
  std::int64_t execAt_ = 0;
};

}  // namespace bench
