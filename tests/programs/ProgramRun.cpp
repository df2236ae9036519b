// The swap counter writes one line per presented frame to the log in the scratch folder, and
// the first frame beside it.
#include "ProgramRun.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace userprograms {
namespace {

std::string Setting(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr ? value : "";
}

std::string Required(const char* variable) {
  std::string value = Setting(variable);
  if (value.empty()) throw std::runtime_error(std::string(variable) + " is not set");
  return value;
}

std::vector<std::string> CommandLine(const std::string& executable, const std::vector<std::string>& arguments) {
  std::vector<std::string> line;
  if (const std::string launcher = Setting("OGL_TEST_PROGRAM_LAUNCHER"); !launcher.empty()) line.push_back(launcher);
  line.push_back(executable);
  line.insert(line.end(), arguments.begin(), arguments.end());
  return line;
}

// The counter joins what the run preloads already (the sanitizer run's own libraries).
std::vector<std::string> Environment(const demotest::ScratchFolder& folder, const std::vector<std::string>& extra) {
  std::vector<std::string> environment = extra;
  const std::string counter = Setting("OGL_TEST_SWAPCOUNTER");
  if (counter.empty()) return environment;
  const std::string given = Setting("LD_PRELOAD");
  const std::string asan = Setting("ASAN_OPTIONS");
  environment.push_back("LD_PRELOAD=" + (given.empty() ? "" : given + ":") + counter);
  environment.push_back("ASAN_OPTIONS=" + (asan.empty() ? "" : asan + ":") + "verify_asan_link_order=0");
  environment.push_back("OGL_SWAP_LOG=" + folder.File("swaps.log"));
  environment.push_back("OGL_CAPTURE_FRAMES=1");
  environment.push_back("OGL_CAPTURE_DIR=" + folder.File(""));
  return environment;
}

}  // namespace

std::string OrbitProgram() { return Required("OGL_TEST_USER_ORBIT"); }
std::string SplitProgram() { return Required("OGL_TEST_USER_SPLIT"); }
std::string GridProgram() { return Required("OGL_TEST_USER_GRID"); }

ProgramRun::ProgramRun(const std::string& executable, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment)
    : process_(CommandLine(executable, arguments), Environment(folder_, environment), folder_.File("output.txt")) {}

bool ProgramRun::CountsFrames() { return !Setting("OGL_TEST_SWAPCOUNTER").empty(); }

std::size_t ProgramRun::Frames() const {
  std::ifstream log(folder_.File("swaps.log"));
  std::size_t lines = 0;
  for (std::string line; std::getline(log, line);) ++lines;
  return lines;
}

bool ProgramRun::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) {
  if (!CountsFrames()) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Frames() < count) {
    if (!process_.Running() || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string ProgramRun::Output() const {
  std::ifstream file(folder_.File("output.txt"));
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace userprograms
