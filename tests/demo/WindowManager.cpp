// Openbox with its default settings and no session manager.
#include "WindowManager.h"

#include <signal.h>

#include <stdexcept>
#include <thread>

#include "XProbe.h"

namespace demotest {

WindowManager::WindowManager(const std::string& logPath)
    : process_(std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                              std::vector<std::string>{}, logPath)) {
  const xprobe::Connection connection;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!xprobe::WindowManagerRunning(connection.display())) {
    if (!process_->Running() || std::chrono::steady_clock::now() >= deadline) {
      throw std::runtime_error("openbox did not take the screen (log: " + logPath + ")");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // It says so before it manages windows; a window mapped meanwhile is treated as one that
  // was there before it, and placed as such.
  if (!xprobe::WindowManagerAnswers(connection.display(), std::chrono::seconds(5))) {
    throw std::runtime_error("openbox does not answer (log: " + logPath + ")");
  }
}

WindowManager::~WindowManager() {
  process_->Signal(SIGTERM);
  process_->WaitForExit(std::chrono::seconds(5));
}

}  // namespace demotest
