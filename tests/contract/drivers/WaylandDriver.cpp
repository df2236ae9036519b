// The contract suite's driver for the Wayland backend on a private headless weston that runs
// the tests' control module: the compositor does what a desktop would (a close request, a
// configure, a size asked for) on commands written to its FIFO, and time is the real clock.
// The compositor knows windows by their titles, so a window the driver acts on is first
// given a title of its own, never used before: the windows of a backend that has just gone
// may still be on the compositor's books for a moment.
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "ContractDriver.h"

namespace contract {
namespace {

class WaylandDriver final : public DriverWithoutUserInput {
 public:
  [[nodiscard]] std::string Name() const override { return "wayland"; }
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackend() override { return plat::CreateSystemBackend(); }

  void RequestClose(plat::Backend& backend, plat::HWND window) override { Command("close " + Named(backend, window)); }
  void RequestCloseAfter(plat::Backend& backend, plat::HWND window, Milliseconds delay) override {
    const std::string command = "close " + Named(backend, window);
    std::thread([command, delay] {
      std::this_thread::sleep_for(delay);
      Command(command);
    }).detach();
  }
  // The compositor never asks for part of a window: a configure asks for a new frame of it all.
  void Expose(plat::Backend& backend, plat::HWND window, const plat::TRect& /*area*/) override {
    Command("configure " + Named(backend, window));
  }
  void DestroyBySystem(plat::Backend& /*backend*/, plat::HWND /*window*/) override {
    throw std::logic_error("no other program can destroy a window on Wayland");
  }
  void MoveBySystem(plat::Backend& backend, plat::HWND window, int /*x*/, int /*y*/, int width, int height) override {
    Command("resize " + std::to_string(width) + " " + std::to_string(height) + " " + Named(backend, window));
  }
  void Busy(plat::Backend& /*backend*/, Milliseconds duration) override { std::this_thread::sleep_for(duration); }
  [[nodiscard]] Milliseconds Now(plat::Backend& /*backend*/) override {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  }
  [[nodiscard]] std::optional<Milliseconds> ProcessorTime() override {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::duration_cast<Milliseconds>(std::chrono::seconds(now.tv_sec) +
                                                    std::chrono::nanoseconds(now.tv_nsec));
  }
  [[nodiscard]] bool SystemDestroysWindows() const override { return false; }
  [[nodiscard]] bool TellsTopLevelPlaces() const override { return false; }

  // Configures wait on the connection until the loop reads them.
  [[nodiscard]] bool QueuesMoves() const override { return true; }
  // The compositor tells a client nothing of where or how large it holds its windows, nor of
  // the limits it keeps them in: those cases skip.
  [[nodiscard]] bool ReadsSystemBounds() const override { return false; }
  [[nodiscard]] plat::TBounds SystemBounds(plat::Backend& /*backend*/, plat::HWND /*window*/) override { return {}; }
  [[nodiscard]] std::pair<plat::TSize, plat::TSize> SystemConstraints(plat::Backend& /*backend*/,
                                                                      plat::HWND /*window*/) override {
    return {};
  }
  // The output's scale is the compositor's, set when it starts (with-weston.sh --scale).
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackendAtResolution(int /*dpi*/) override { return nullptr; }
  // The headless output that with-weston.sh starts.
  [[nodiscard]] plat::TBounds Screen() override { return plat::TBounds{0, 0, 1024, 768}; }

 private:
  std::string Named(plat::Backend& backend, plat::HWND window) {
    const std::string title = "contract-" + std::to_string(++titles_);
    backend.SetNativeWindowText(window, title);
    return title;
  }
  // One line, written whole: the module reads lines, and lines this short are never split.
  static void Command(const std::string& line) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr) throw std::runtime_error("XDG_RUNTIME_DIR is not set");
    std::ofstream fifo(std::string(runtime) + "/ogl-weston-control");
    fifo << line << '\n' << std::flush;
    if (!fifo) throw std::runtime_error("the compositor's control FIFO cannot be written");
  }

  int titles_ = 0;
};

}  // namespace

Driver& TheDriver() {
  static WaylandDriver driver;
  return driver;
}

}  // namespace contract
