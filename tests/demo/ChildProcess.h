// A program started by a test: fork and exec with an amended environment, its output in a
// file, waited for with a deadline, and killed and reaped if the test leaves it running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace demotest {

class ChildProcess {
 public:
  // Starts arguments[0] (looked up in PATH when it has no slash) with this process's
  // environment, in which each "NAME=value" of `environment` replaces or adds a variable.
  // Standard output and error go to `outputPath`. Raises std::runtime_error when it
  // cannot fork; a failed exec shows as exit status 127.
  ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::string& outputPath);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }
  [[nodiscard]] bool Running();
  // The exit code once the program has ended, or minus the signal that ended it; nothing
  // when it is still running at the deadline.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  void Signal(int signal) const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace demotest
