// The seat of the Wayland backend: the pointer, the keyboard and the pointer's shapes, turned
// into the core's input books. The pointer's events come at the surface under it (a child
// window's subsurface, or the top-level window's own surface) in logical pixels, and go to
// that surface's window in its client pixels; libdecor's decorations are its own and pass
// by. Keys come at the top-level window that has the keyboard, through xkbcommon (the
// compositor's keymap, the locale's compose table), and repeat here as Wayland leaves to its
// clients. The books send them on to the window with the class library's focus.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ClientLibrary.h"
#include "WaylandKeyRepeat.h"
#include "WaylandKeymap.h"
#include "XkbLibrary.h"
#include "platform/Event.h"
#include "platform/Types.h"

struct wl_cursor_theme;

namespace plat::wayland {

class MessageBoxWindow;
class WaylandBackend;
struct WaylandWindow;

class Input {
 public:
  using Time = std::chrono::nanoseconds;

  // Raises Exception when xkbcommon cannot make a context.
  explicit Input(WaylandBackend& backend);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Binds the seat global `name` of `version`; a second seat is ignored.
  void BindSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version);

  // The window is going: the pointer and the keyboard are no longer on it.
  void Forget(const WaylandWindow& window);
  // The window's pointer shape changed: shown at once if the pointer is over it.
  void ShowCursor(const WaylandWindow& window);
  // The error report's box is open (nullptr: it went): the input at its surface is its own.
  void BoxShown(MessageBoxWindow* box);
  // When a held key repeats next, on the loop's clock; and the repeats due by `now`, queued.
  [[nodiscard]] std::optional<Time> NextRepeat(Time now) const;
  void Repeat(Time now);

  // What the seat's listeners report, in the order the compositor sends it.
  void Capabilities(std::uint32_t capabilities);
  void PointerEntered(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  void PointerLeft(wl_surface* surface);
  void PointerMoved(std::uint32_t time, wl_fixed_t x, wl_fixed_t y);
  void ButtonChanged(std::uint32_t time, std::uint32_t button, bool down);
  void Scrolled(std::uint32_t axis, wl_fixed_t value);
  void ScrolledBySteps(std::uint32_t axis, std::int32_t value120);
  void PointerFrame();
  void KeymapSent(std::uint32_t format, int fd, std::uint32_t size);
  void KeyboardEntered(wl_surface* surface);
  void KeyboardLeft();
  void KeyChanged(std::uint32_t time, std::uint32_t key, bool down);
  void ModifiersChanged(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
  void RepeatInfo(std::int32_t rate, std::int32_t delay) { repeat_.SetRate(rate, delay); }

 private:
  // A scroll of one axis within a pointer frame: what the wheel's steps gave, in 120ths of a
  // step, or the distance of a smooth scroll.
  struct Scroll {
    double distance = 0;
    std::int32_t steps120 = 0;
    bool stepped = false;
  };

  void ReleasePointer();
  void ReleaseKeyboard();
  [[nodiscard]] WaylandWindow* WindowOf(wl_surface* surface) const;
  [[nodiscard]] WaylandWindow* PointerWindow() const;
  [[nodiscard]] TShiftState Shift() const { return keymap_.Shift() | buttons_; }
  // The screen in the books' pixels, where the last move the books heard of was.
  [[nodiscard]] TPoint ScreenPoint(const WaylandWindow& window, TPoint client) const;
  void MovedTo(WaylandWindow& window, wl_fixed_t x, wl_fixed_t y);
  void SendScroll(bool horizontal, Scroll& scroll);
  void Press(std::uint32_t code);
  void SawTime(std::uint32_t time);
  [[nodiscard]] std::int64_t NowMs() const;

  // Pointer shapes: the cursor theme at each whole scale, the surface that shows them.
  void SetCursor(const WaylandWindow& window);
  void SetCursor(int shape, int scale);
  [[nodiscard]] wl_cursor_theme* ThemeAt(int scale);

  WaylandBackend& backend_;
  xkb_context* keys_ = nullptr;
  wl_seat* seat_ = nullptr;
  std::uint32_t seatVersion_ = 0;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;

  // The pointer: the window of the surface it is on (0 for none of ours), where the books
  // last heard it was, the buttons held, and the frame's scrolls (vertical, horizontal).
  HWND pointerWindow_ = 0;
  std::uint32_t enterSerial_ = 0;
  TPoint client_{};
  std::optional<TPoint> lastScreen_;
  TShiftState buttons_ = 0;
  std::array<Scroll, 2> scrolls_{};

  // The keyboard: the top-level window that has it, the keymap, the repeat.
  HWND keyboardWindow_ = 0;
  Keymap keymap_;
  KeyRepeat repeat_;
  ClockMatch clock_;

  // The error report's box while it is open, and whether the pointer and the keyboard are on it.
  MessageBoxWindow* box_ = nullptr;
  bool pointerOnBox_ = false;
  bool keyboardOnBox_ = false;

  std::map<int, wl_cursor_theme*> themes_;
  wl_surface* cursorSurface_ = nullptr;
};

// The devices' listeners, each beside its device's handling (WaylandPointer.cpp,
// WaylandKeyboard.cpp); their data is the Input.
extern const wl_pointer_listener kPointerListener;
extern const wl_keyboard_listener kKeyboardListener;

}  // namespace plat::wayland
