// One run of the demo for a test: started with the swap counter preloaded, in a scratch
// folder that holds its swap log, its frame captures and its output, removed afterwards.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Image.h"

namespace demotest {

// The programs under test, from the environment that CTest sets for this test program.
std::string DemoExecutable();
std::string CullBackDemoExecutable();
// The demo with its view aligned to the whole client area (Align = alClient).
std::string ClientDemoExecutable();
// The demo whose main window is at least 400 by 280 (Constraints).
std::string ConstrainedDemoExecutable();
// A form built in code with an alClient view and a static scene (CodeForm.cpp).
std::string CodeFormExecutable();
std::string SwapCounterLibrary();

struct Swap {
  std::uint64_t number = 0;
  std::int64_t nanoseconds = 0;  // CLOCK_MONOTONIC, just after the swap
};

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  [[nodiscard]] std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

class DemoRun {
 public:
  // `captureFrames` lists the swaps whose frames are saved, as in "1,11"; `environment`
  // adds or replaces variables ("DISPLAY=:5"); `arguments` follow the program's name.
  explicit DemoRun(const std::string& executable, const std::string& captureFrames = "",
                   const std::vector<std::string>& environment = {}, const std::vector<std::string>& arguments = {});

  [[nodiscard]] std::vector<Swap> Swaps() const;
  // Every line of the swap log: swaps, and with OGL_SWAP_GEOMETRY the frames' geometry, the
  // fills, clears and windows of the program (tests/support/swapcounter).
  [[nodiscard]] std::vector<std::string> LogLines() const;
  // The resident memory of the running demo, in KiB.
  [[nodiscard]] long ResidentKiB() const;
  // Waits until `count` swaps have been logged; false at the deadline or when the demo ends.
  bool WaitForSwaps(std::size_t count, std::chrono::milliseconds timeout);
  // The frame captured before swap `number`; complete once that swap is logged.
  [[nodiscard]] std::optional<Image> Capture(std::uint64_t number) const;
  // What the demo wrote to standard output and standard error.
  [[nodiscard]] std::string Output() const;
  ChildProcess& process() { return process_; }

 private:
  ScratchFolder folder_;
  ChildProcess process_;
};

}  // namespace demotest
