// The shared parts of the toolkit host checks (HostRun.h).
#include "HostRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace hosttest {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string Said() {
  std::ifstream file(Env("OGL_TEST_OUTPUT"));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace hosttest
