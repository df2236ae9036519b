// A real window manager (openbox) on the test's X server, for the checks that a person's
// desktop would show: frames, placement, size hints honoured, resizes the way a window
// manager makes them.
#pragma once

#include <memory>
#include <string>

#include "ChildProcess.h"

namespace demotest {

class WindowManager {
 public:
  // Starts openbox on DISPLAY and waits until it has taken the screen. Raises
  // std::runtime_error when it does not come up.
  explicit WindowManager(const std::string& logPath);
  // Stops it with SIGTERM and waits, so that the next test finds a bare server.
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

 private:
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace demotest
