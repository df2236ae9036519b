// An Xvfb of a test's own, for a test that takes the server away from under the demo.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace demotest {

class PrivateXServer {
 public:
  // Starts Xvfb on a display number that the server picks itself, with `options` (the
  // screen, extensions), and waits until it accepts connections. Raises std::runtime_error
  // when it does not come up.
  explicit PrivateXServer(const std::string& logPath,
                          const std::vector<std::string>& options = {"-screen", "0", "1024x768x24"});
  // Stops the server with SIGTERM, so that it removes its lock file and socket.
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // ":N", for DISPLAY.
  [[nodiscard]] const std::string& name() const { return name_; }
  ChildProcess& process() { return *server_; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

}  // namespace demotest
