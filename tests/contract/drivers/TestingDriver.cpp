// The contract suite's driver for the testing backend: the user's and the window system's
// actions are the backend's own injections, time is its manual clock.
#include "ContractDriver.h"
#include "platform/testing/TestingBackend.h"

namespace contract {
namespace {

plat::testing::TestingBackend& Testing(plat::Backend& backend) {
  return static_cast<plat::testing::TestingBackend&>(backend);
}

class TestingDriver final : public Driver {
 public:
  [[nodiscard]] std::string Name() const override { return "testing"; }
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackend() override {
    return std::make_unique<plat::testing::TestingBackend>();
  }
  void RequestClose(plat::Backend& backend, plat::HWND window) override { Testing(backend).RequestClose(window); }
  void RequestCloseAfter(plat::Backend& backend, plat::HWND window, Milliseconds delay) override {
    auto& testing = Testing(backend);
    testing.At(testing.Now() + static_cast<std::uint64_t>(delay.count()),
               [&testing, window] { testing.RequestClose(window); });
  }
  void Expose(plat::Backend& backend, plat::HWND window, const plat::TRect& area) override {
    Testing(backend).Expose(window, area);
  }
  void DestroyBySystem(plat::Backend& backend, plat::HWND window) override { Testing(backend).DestroyBySystem(window); }
  void MoveBySystem(plat::Backend& backend, plat::HWND window, int x, int y, int width, int height) override {
    Testing(backend).MoveBySystem(window, x, y, width, height);
  }
  void Busy(plat::Backend& backend, Milliseconds duration) override {
    Testing(backend).Advance(static_cast<std::uint64_t>(duration.count()));
  }
  [[nodiscard]] Milliseconds Now(plat::Backend& backend) override {
    return Milliseconds(static_cast<Milliseconds::rep>(Testing(backend).Now()));
  }
  // The manual clock does not move while the program computes.
  [[nodiscard]] std::optional<Milliseconds> ProcessorTime() override { return std::nullopt; }
  [[nodiscard]] bool Deterministic() const override { return true; }

  [[nodiscard]] bool QueuesMoves() const override { return true; }
  [[nodiscard]] plat::TBounds SystemBounds(plat::Backend& backend, plat::HWND window) override {
    const plat::testing::NativeWindow* w = Testing(backend).Window(window);
    return w == nullptr ? plat::TBounds{} : plat::TBounds{w->x, w->y, w->width, w->height};
  }
  [[nodiscard]] std::pair<plat::TSize, plat::TSize> SystemConstraints(plat::Backend& backend,
                                                                      plat::HWND window) override {
    const plat::testing::NativeWindow* w = Testing(backend).Window(window);
    return w == nullptr ? std::pair<plat::TSize, plat::TSize>{} : std::pair{w->minimum, w->maximum};
  }
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackendAtResolution(int dpi) override {
    auto made = std::make_unique<plat::testing::TestingBackend>();
    made->SetScreen(dpi, plat::TRect{0, 0, 1024, 768});
    return made;
  }
  [[nodiscard]] plat::TBounds Screen() override { return plat::TBounds{0, 0, 1024, 768}; }
};

}  // namespace

Driver& TheDriver() {
  static TestingDriver driver;
  return driver;
}

}  // namespace contract
