// Xvfb -displayfd writes the display number to a pipe once it accepts connections, which
// spares guessing a free number and polling for the server.
#include "PrivateXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>

namespace demotest {

PrivateXServer::PrivateXServer(const std::string& logPath, const std::vector<std::string>& options) {
  int ends[2] = {-1, -1};
  if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> command = {"Xvfb", "-displayfd", std::to_string(ends[1]), "-nolisten", "tcp"};
  command.insert(command.end(), options.begin(), options.end());
  server_ = std::make_unique<ChildProcess>(command, std::vector<std::string>{}, logPath);
  close(ends[1]);

  std::string number;
  pollfd readable{ends[0], POLLIN, 0};
  char c = 0;
  while (poll(&readable, 1, 10'000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
  close(ends[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not come up");
  name_ = ":" + number;
}

PrivateXServer::~PrivateXServer() {
  if (!server_->Running()) return;
  server_->Signal(SIGTERM);
  server_->WaitForExit(std::chrono::seconds(5));
}

}  // namespace demotest
