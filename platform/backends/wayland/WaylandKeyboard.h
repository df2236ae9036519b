// The seat's keyboard: the compositor's keymap through xkbcommon (with the locale's compose
// table), the top-level window that has the keyboard, keys into virtual-key codes with the
// text they type, and their repeats, which Wayland leaves to its clients. Inside a host the
// keyboard is on the host's top-level surface, and the keys are ours while the user's last
// press was on our surfaces.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "ClientLibrary.h"
#include "WaylandKeyRepeat.h"
#include "WaylandKeymap.h"
#include "XkbLibrary.h"
#include "platform/Event.h"
#include "platform/Types.h"

namespace plat::wayland {

class Input;
struct WaylandWindow;

class Keyboard {
 public:
  using Time = std::chrono::nanoseconds;

  // Raises Exception when xkbcommon cannot make a context.
  explicit Keyboard(Input& seat);
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // The seat has a keyboard now, or has none any more (which leaves the window it was on).
  void SeatHas(bool has, wl_seat* seat);
  // The window is going: the keyboard is no longer on it.
  void Forget(const WaylandWindow& window);
  // The error report's box opened or went: the keyboard is not on it yet.
  void BoxShown() { onBox_ = false; }
  // The user pressed a button on our window (0: on a surface that is not ours).
  void PointerPressed(HWND window);
  [[nodiscard]] TShiftState Modifiers() const { return keymap_.Shift(); }
  // An event's time on the compositor's clock, matched to the loop's for the repeats.
  void SawTime(std::uint32_t time);
  // When a held key repeats next, on the loop's clock; and the repeats due by `now`, queued.
  [[nodiscard]] std::optional<Time> NextRepeat(Time now) const;
  void Repeat(Time now);

  // What the keyboard's listener reports, in the order the compositor sends it.
  void KeymapSent(std::uint32_t format, int fd, std::uint32_t size);
  void KeyboardEntered(wl_surface* surface);
  void KeyboardLeft();
  void KeyChanged(std::uint32_t time, std::uint32_t key, bool down);
  void ModifiersChanged(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
  void RepeatInfo(std::int32_t rate, std::int32_t delay) { repeat_.SetRate(rate, delay); }

 private:
  void Release();
  void Press(std::uint32_t code);
  // Where the keys go: the window that has the keyboard, or inside a host the one pressed.
  [[nodiscard]] HWND Target() const { return window_ != 0 ? window_ : onHost_ ? pressed_ : 0; }

  Input& seat_;
  xkb_context* keys_;
  wl_keyboard* device_ = nullptr;
  HWND window_ = 0;      // the top-level window that has it
  bool onHost_ = false;  // it is on a host's surface (a display of a host toolkit's)
  HWND pressed_ = 0;     // the window of ours that the user's last press was on
  Keymap keymap_;
  KeyRepeat repeat_;
  ClockMatch clock_;
  bool onBox_ = false;  // it is on the error report's box
};

// Its listener, beside its handling (WaylandKeyboard.cpp); its data is the Keyboard.
extern const wl_keyboard_listener kKeyboardListener;

}  // namespace plat::wayland
