// The scratch folder lives under the system's temporary directory; its name is unique per
// run, so that tests running in parallel never share files.
#include "DemoRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace demotest {
namespace {

std::string Required(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || *value == '\0') throw std::runtime_error(std::string(variable) + " is not set");
  return value;
}

// For a sanitizer build of the demo, which ignores these options otherwise: AddressSanitizer
// refuses to start behind a preloaded library unless told to. The options of the run (leak
// checking among them) are kept.
std::string SanitizerOptions() {
  const char* given = std::getenv("ASAN_OPTIONS");
  const std::string prefix = given != nullptr && *given != '\0' ? std::string(given) + ":" : "";
  return prefix + "verify_asan_link_order=0";
}

// The swap counter joins whatever the run preloads already (the sanitizer run keeps Mesa's
// driver loaded that way, so that LeakSanitizer can read its blocks).
std::string Preload() {
  const char* given = std::getenv("LD_PRELOAD");
  const std::string prefix = given != nullptr && *given != '\0' ? std::string(given) + ":" : "";
  return prefix + SwapCounterLibrary();
}

std::vector<std::string> DemoEnvironment(const ScratchFolder& folder, const std::string& captureFrames,
                                         const std::vector<std::string>& extra) {
  std::vector<std::string> environment{
      "ASAN_OPTIONS=" + SanitizerOptions(),       "LD_PRELOAD=" + Preload(),
      "OGL_SWAP_LOG=" + folder.File("swaps.log"), "OGL_CAPTURE_FRAMES=" + captureFrames,
      "OGL_CAPTURE_DIR=" + folder.File(""),
  };
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

std::vector<std::string> CommandLine(const std::string& executable, const std::vector<std::string>& arguments) {
  std::vector<std::string> line{executable};
  line.insert(line.end(), arguments.begin(), arguments.end());
  return line;
}

}  // namespace

std::string DemoExecutable() { return Required("OGL_TEST_DEMO"); }
std::string CullBackDemoExecutable() { return Required("OGL_TEST_DEMO_CULL_BACK"); }
std::string ClientDemoExecutable() { return Required("OGL_TEST_DEMO_CLIENT"); }
std::string ConstrainedDemoExecutable() { return Required("OGL_TEST_DEMO_CONSTRAINED"); }
std::string CodeFormExecutable() { return Required("OGL_TEST_CODE_FORM"); }
std::string SwapCounterLibrary() { return Required("OGL_TEST_SWAPCOUNTER"); }

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ogldemo-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

DemoRun::DemoRun(const std::string& executable, const std::string& captureFrames,
                 const std::vector<std::string>& environment, const std::vector<std::string>& arguments)
    : process_(CommandLine(executable, arguments), DemoEnvironment(folder_, captureFrames, environment),
               folder_.File("output.txt")) {}

std::vector<Swap> DemoRun::Swaps() const {
  std::vector<Swap> swaps;
  std::ifstream log(folder_.File("swaps.log"));
  std::string line;
  while (std::getline(log, line)) {
    std::istringstream fields(line);
    Swap swap;
    if (fields >> swap.number >> swap.nanoseconds) swaps.push_back(swap);
  }
  return swaps;
}

std::vector<std::string> DemoRun::LogLines() const {
  std::vector<std::string> lines;
  std::ifstream log(folder_.File("swaps.log"));
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

long DemoRun::ResidentKiB() const {
  std::ifstream status("/proc/" + std::to_string(process_.pid()) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

bool DemoRun::WaitForSwaps(std::size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (Swaps().size() >= count) return true;
    if (!process_.Running() || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::optional<Image> DemoRun::Capture(std::uint64_t number) const {
  return ReadPpm(folder_.File("frame-" + std::to_string(number) + ".ppm"));
}

std::string DemoRun::Output() const {
  std::ifstream file(folder_.File("output.txt"));
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace demotest
