// One run of a user program for a test: started in a scratch folder with its output there,
// with a swap counter preloaded where the run has one (none under Wine, whose OpenGL the
// preload does not reach), and killed when the test leaves it running.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "DemoRun.h"

namespace userprograms {

// The programs under test, from the environment that CTest sets.
std::string OrbitProgram();
std::string SplitProgram();
std::string GridProgram();

class ProgramRun {
 public:
  // `executable` with `arguments`, behind OGL_TEST_PROGRAM_LAUNCHER when that is set (wine).
  ProgramRun(const std::string& executable, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment = {});

  // Whether frames are counted in this run.
  [[nodiscard]] static bool CountsFrames();
  // The frames presented so far; 0 when they are not counted.
  [[nodiscard]] std::size_t Frames() const;
  // Waits until `count` frames have been presented; false at the deadline or when the
  // program ends. Without a count, waits a second and says true.
  bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout);
  [[nodiscard]] std::string Output() const;
  [[nodiscard]] std::string File(const std::string& name) const { return folder_.File(name); }
  demotest::ChildProcess& process() { return process_; }

 private:
  demotest::ScratchFolder folder_;
  demotest::ChildProcess process_;
};

}  // namespace userprograms
