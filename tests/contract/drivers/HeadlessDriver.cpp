// The contract suite's driver for the headless backend: close requests, exposes and moves are
// injected through the backend (from another thread for a delayed close, so that the loop is
// asleep when it comes), and time is the real clock.
#include <ctime>
#include <thread>

#include "ContractDriver.h"
#include "platform/headless/HeadlessBackend.h"

namespace contract {
namespace {

plat::headless::HeadlessBackend& Headless(plat::Backend& backend) {
  return static_cast<plat::headless::HeadlessBackend&>(backend);
}

class HeadlessDriver final : public DriverWithoutUserInput {
 public:
  [[nodiscard]] std::string Name() const override { return "headless"; }
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackend() override {
    return std::make_unique<plat::headless::HeadlessBackend>();
  }
  void RequestClose(plat::Backend& backend, plat::HWND window) override { Headless(backend).RequestClose(window); }
  // The backend outlives the thread: every test runs its loop longer than the delay.
  void RequestCloseAfter(plat::Backend& backend, plat::HWND window, Milliseconds delay) override {
    std::thread([&headless = Headless(backend), window, delay] {
      std::this_thread::sleep_for(delay);
      headless.RequestClose(window);
    }).detach();
  }
  void Expose(plat::Backend& backend, plat::HWND window, const plat::TRect& area) override {
    Headless(backend).Expose(window, area);
  }
  void DestroyBySystem(plat::Backend& backend, plat::HWND window) override {
    Headless(backend).DestroyBySystem(window);
  }
  void MoveBySystem(plat::Backend& backend, plat::HWND window, int x, int y, int width, int height) override {
    Headless(backend).MoveBySystem(window, x, y, width, height);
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

  // The books are the only window system there is.
  [[nodiscard]] bool QueuesMoves() const override { return true; }
  [[nodiscard]] plat::TBounds SystemBounds(plat::Backend& backend, plat::HWND window) override {
    const plat::core::WindowRecord* w = Headless(backend).Window(window);
    return w == nullptr ? plat::TBounds{} : plat::TBounds{w->x, w->y, w->width, w->height};
  }
  [[nodiscard]] std::pair<plat::TSize, plat::TSize> SystemConstraints(plat::Backend& backend,
                                                                      plat::HWND window) override {
    const plat::core::WindowRecord* w = Headless(backend).Window(window);
    return w == nullptr ? std::pair<plat::TSize, plat::TSize>{} : std::pair{w->minimum, w->maximum};
  }
  // The emulated screen's resolution is fixed.
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackendAtResolution(int /*dpi*/) override { return nullptr; }
  [[nodiscard]] plat::TBounds Screen() override { return plat::TBounds{0, 0, 1024, 768}; }
};

}  // namespace

Driver& TheDriver() {
  static HeadlessDriver driver;
  return driver;
}

}  // namespace contract
