// A run of the input probe: started with its standard output on a pipe, its lines read as
// they come, and ended when the run goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace inputprobe {

class ProbeRun {
 public:
  // Starts `program` with this process's environment and the "NAME=value" entries of
  // `environment` added. Raises std::runtime_error when it cannot start.
  ProbeRun(const std::string& program, const std::vector<std::string>& environment);
  ~ProbeRun();
  ProbeRun(const ProbeRun&) = delete;
  ProbeRun& operator=(const ProbeRun&) = delete;

  // Reads until the probe has printed `line`: false when it has not within `timeout`.
  bool WaitFor(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Reads what the probe prints within `duration`.
  void Drain(std::chrono::milliseconds duration);
  [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  // Reads what is there within `timeout`; false when nothing came.
  bool ReadSome(std::chrono::milliseconds timeout);

  pid_t pid_ = -1;
  int output_ = -1;
  bool ended_ = false;  // the probe closed its output
  std::string partial_;
  std::vector<std::string> lines_;
};

}  // namespace inputprobe
