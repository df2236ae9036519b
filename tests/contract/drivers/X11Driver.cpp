// The contract suite's driver for the X11 backend on a private X server: a second client
// does what a window manager or the user would (WM_DELETE_WINDOW, exposing, moving, and the
// pointer and keys through XTest), and time is the real clock.
#include <cstdlib>
#include <ctime>
#include <thread>

#include "ContractDriver.h"
#include "XProbe.h"
#include "platform/VirtualKeys.h"
// Key symbols only: Xlib itself would bring macros (Expose, None) that clash with the above.
#include <X11/keysym.h>

// The X11 backend itself: the program's choice would fall back to another without a display.
namespace plat::x11 {
std::unique_ptr<Backend> Open();
}

namespace contract {
namespace {

unsigned long SymbolOf(unsigned short key) {
  if (key >= 'A' && key <= 'Z') return XK_a + (key - 'A');
  if (key >= '0' && key <= '9') return XK_0 + (key - '0');
  switch (key) {
    case plat::VK_SHIFT:
      return XK_Shift_L;
    case plat::VK_CONTROL:
      return XK_Control_L;
    case plat::VK_MENU:
      return XK_Alt_L;
    case plat::VK_TAB:
      return XK_Tab;
    case plat::VK_RETURN:
      return XK_Return;
    case plat::VK_LEFT:
      return XK_Left;
    default:
      return XK_VoidSymbol;
  }
}

unsigned ButtonOf(plat::TMouseButton button) {
  constexpr unsigned kButtons[] = {1, 3, 2, 8, 9};
  return kButtons[button];
}

class X11Driver final : public Driver {
 public:
  [[nodiscard]] std::string Name() const override { return "x11"; }
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackend() override { return plat::x11::Open(); }

  void RequestClose(plat::Backend& /*backend*/, plat::HWND window) override {
    xprobe::SendDeleteWindow(observer_.display(), window);
  }
  void RequestCloseAfter(plat::Backend& /*backend*/, plat::HWND window, Milliseconds delay) override {
    std::thread([window, delay] {
      std::this_thread::sleep_for(delay);
      const xprobe::Connection connection;
      xprobe::SendDeleteWindow(connection.display(), window);
    }).detach();
  }
  void Expose(plat::Backend& /*backend*/, plat::HWND window, const plat::TRect& area) override {
    xprobe::ExposeArea(observer_.display(), window,
                       {area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top});
  }
  void DestroyBySystem(plat::Backend& /*backend*/, plat::HWND window) override {
    xprobe::DestroyWindow(observer_.display(), window);
  }
  void MoveBySystem(plat::Backend& /*backend*/, plat::HWND window, int x, int y, int width, int height) override {
    xprobe::MoveResize(observer_.display(), window, {x, y, width, height});
  }
  void Busy(plat::Backend& /*backend*/, Milliseconds duration) override { std::this_thread::sleep_for(duration); }
  [[nodiscard]] Milliseconds Now(plat::Backend& /*backend*/) override {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  }
  [[nodiscard]] bool QueuesMoves() const override { return true; }
  [[nodiscard]] plat::TBounds SystemBounds(plat::Backend& /*backend*/, plat::HWND window) override {
    const xprobe::Geometry g = xprobe::GeometryInParent(observer_.display(), window);
    return plat::TBounds{g.x, g.y, g.width, g.height};
  }
  // Without a window manager there is no frame: client sizes are outer sizes.
  [[nodiscard]] std::pair<plat::TSize, plat::TSize> SystemConstraints(plat::Backend& /*backend*/,
                                                                      plat::HWND window) override {
    const xprobe::SizeHints hints = xprobe::NormalSizeHints(observer_.display(), window);
    return {plat::TSize{hints.minWidth, hints.minHeight}, plat::TSize{hints.maxWidth, hints.maxHeight}};
  }
  // The backend reads Xft.dpi when it opens the display; the resources go again at once.
  [[nodiscard]] std::unique_ptr<plat::Backend> MakeBackendAtResolution(int dpi) override {
    xprobe::SetResources(observer_.display(), "Xft.dpi:\t" + std::to_string(dpi) + "\n");
    auto made = plat::CreateSystemBackend();
    made->ScreenResolution();
    xprobe::SetResources(observer_.display(), "");
    return made;
  }
  [[nodiscard]] plat::TBounds Screen() override {
    const xprobe::Geometry g = xprobe::ScreenBounds(observer_.display());
    return plat::TBounds{g.x, g.y, g.width, g.height};
  }
  [[nodiscard]] std::optional<Milliseconds> ProcessorTime() override {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::duration_cast<Milliseconds>(std::chrono::seconds(now.tv_sec) +
                                                    std::chrono::nanoseconds(now.tv_nsec));
  }

  void MovePointer(plat::Backend& /*backend*/, plat::HWND window, int x, int y) override {
    xprobe::MovePointerTo(observer_.display(), window, x, y);
  }
  void PressButton(plat::Backend& /*backend*/, plat::TMouseButton button, bool down) override {
    xprobe::PressButton(observer_.display(), ButtonOf(button), down);
  }
  void TurnWheel(plat::Backend& /*backend*/, int notches, bool horizontal) override {
    // Buttons 4 and 5 turn the wheel away from the user and towards; 6 and 7 left and right.
    const unsigned button = horizontal ? (notches > 0 ? 7 : 6) : (notches > 0 ? 4 : 5);
    for (int i = 0; i < std::abs(notches); ++i) {
      xprobe::PressButton(observer_.display(), button, true);
      xprobe::PressButton(observer_.display(), button, false);
    }
  }
  void PressKey(plat::Backend& /*backend*/, unsigned short key, bool down) override {
    xprobe::PressKeySymbol(observer_.display(), SymbolOf(key), down);
  }
  // The server repeats a held key after its auto-repeat delay (660 ms on Xvfb).
  void HoldKey(plat::Backend& /*backend*/, unsigned short key) override {
    xprobe::PressKeySymbol(observer_.display(), SymbolOf(key), true);
    std::this_thread::sleep_for(Milliseconds(900));
    xprobe::PressKeySymbol(observer_.display(), SymbolOf(key), false);
  }
  void TypeCharacter(plat::Backend& /*backend*/, char32_t character) override {
    // Latin-1 characters have key symbols of their own number; the rest, Unicode's.
    xprobe::TypeOnSpareKey(observer_.display(), character < 0x100 ? character : 0x01000000 | character);
  }
  [[nodiscard]] std::string CursorShown(plat::Backend& /*backend*/) override {
    return xprobe::CursorImageIdentity(observer_.display());
  }

 private:
  xprobe::Connection observer_;
};

}  // namespace

Driver& TheDriver() {
  static X11Driver driver;
  return driver;
}

}  // namespace contract
