// The contract suite's driver for the testing backend: the user's and the window system's
// actions are the backend's own injections, time is its manual clock.
#include "ContractDriver.h"
#include "platform/Cursors.h"
#include "platform/testing/TestingBackend.h"

namespace contract {
namespace {

// The cast is unchecked. It holds because both functions of this driver that make a backend make a
// TestingBackend, so no other kind may be passed in.
plat::testing::TestingBackend& Testing(plat::Backend& backend) {
  return static_cast<plat::testing::TestingBackend&>(backend);
}

// Keeps no state of its own: windows, input and time all live in the backend passed to each call,
// so one driver can serve one backend after another.
class TestingDriver final : public Driver {
 public:
  [[nodiscard]] std::string Name() const override { return "testing"; }
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackend() override {
    return std::make_unique<plat::testing::TestingBackend>();
  }
  void RequestClose(plat::Backend& backend, plat::HWND window) override { Testing(backend).RequestClose(window); }
  // No thread is needed: the close is booked on the manual clock, so a delay of 200 asked for at
  // 500 falls due at 700. The delay must not be negative, as the cast to unsigned would turn it
  // into a huge one.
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
  // Moves the clock instead of sleeping, so the test takes no real time: 55 ms of work begun at 10
  // ends at 65.
  void Busy(plat::Backend& backend, Milliseconds duration) override {
    Testing(backend).Advance(static_cast<std::uint64_t>(duration.count()));
  }
  [[nodiscard]] Milliseconds Now(plat::Backend& backend) override {
    return Milliseconds(static_cast<Milliseconds::rep>(Testing(backend).Now()));
  }
  // The manual clock does not move while the program computes.
  [[nodiscard]] std::optional<Milliseconds> ProcessorTime() override { return std::nullopt; }
  // Lets the suite demand exact results, such as 100 ticks in a second, where a driver on the real
  // clock can only check limits.
  [[nodiscard]] bool Deterministic() const override { return true; }

  [[nodiscard]] bool QueuesMoves() const override { return true; }
  // An unknown window gives empty bounds. The fields are position and size, unlike TRect, which
  // holds the right and bottom edges.
  [[nodiscard]] plat::TBounds SystemBounds(plat::Backend& backend, plat::HWND window) override {
    const plat::testing::NativeWindow* w = Testing(backend).Window(window);
    return w == nullptr ? plat::TBounds{} : plat::TBounds{w->x, w->y, w->width, w->height};
  }
  [[nodiscard]] std::pair<plat::TSize, plat::TSize> SystemConstraints(plat::Backend& backend,
                                                                      plat::HWND window) override {
    const plat::testing::NativeWindow* w = Testing(backend).Window(window);
    return w == nullptr ? std::pair<plat::TSize, plat::TSize>{} : std::pair{w->minimum, w->maximum};
  }
  // The resolution is set before the backend is handed out, so no window is ever created at the
  // earlier one. The screen area has to agree with Screen() below.
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackendAtResolution(int dpi) override {
    auto made = std::make_unique<plat::testing::TestingBackend>();
    made->SetScreen(dpi, plat::TRect{0, 0, 1024, 768});
    return made;
  }
  [[nodiscard]] plat::TBounds Screen() override { return plat::TBounds{0, 0, 1024, 768}; }

  void MovePointer(plat::Backend& backend, plat::HWND window, int x, int y) override {
    Testing(backend).MovePointer(window, x, y);
  }
  void PressButton(plat::Backend& backend, plat::TMouseButton button, bool down) override {
    Testing(backend).PressButton(button, down);
  }
  // The sign of the notches carries over: 2 becomes 240 and -1 becomes -120.
  void TurnWheel(plat::Backend& backend, int notches, bool horizontal) override {
    Testing(backend).TurnWheel(notches * 120, horizontal);
  }
  void PressKey(plat::Backend& backend, unsigned short key, bool down) override {
    Testing(backend).PressKey(key, down);
  }
  // A repeat of a held key is another press of it.
  void HoldKey(plat::Backend& backend, unsigned short key) override {
    // The second press comes without a release in between, which is what makes it a repeat; the
    // single release at the end leaves the key up for the next test step.
    Testing(backend).PressKey(key, true);
    Testing(backend).PressKey(key, true);
    Testing(backend).PressKey(key, false);
  }
  void TypeCharacter(plat::Backend& backend, char32_t character) override { Testing(backend).TypeCharacter(character); }
  // The cursor's number is given as decimal text, except that crNone becomes the word none.
  [[nodiscard]] std::string CursorShown(plat::Backend& backend) override {
    const int shown = Testing(backend).CursorShown();
    return shown == plat::crNone ? "none" : std::to_string(shown);
  }
};

}  // namespace

// The driver is built on the first call and shared from then on. Each driver source defines this
// same function, so a test program can link only one of them.
Driver& TheDriver() {
  static TestingDriver driver;
  return driver;
}

}  // namespace contract
