// The seat of the Wayland backend: the pointer and the keyboard it offers (WaylandPointer.h,
// WaylandKeyboard.h), turned into the core's input books. The pointer's events come at the
// surface under it (a child window's subsurface, or the top-level window's own surface) in
// logical pixels, and go to that surface's window in its client pixels; libdecor's
// decorations are its own and pass by. Keys come at the top-level window that has the
// keyboard (inside a host, at the window last pressed); the books send them on to the window
// with the class library's focus.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "ClientLibrary.h"
#include "WaylandKeyboard.h"
#include "WaylandPointer.h"
#include "platform/Event.h"
#include "platform/Types.h"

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
  void Capabilities(std::uint32_t capabilities);

  // The window is going: the pointer and the keyboard are no longer on it.
  void Forget(const WaylandWindow& window);
  // The window's pointer shape changed: shown at once if the pointer is over it.
  void ShowCursor(const WaylandWindow& window) { pointer_.ShowCursor(window); }
  // The error report's box is open (nullptr: it went): the input at its surface is its own.
  void BoxShown(MessageBoxWindow* box);
  // When a held key repeats next, on the loop's clock; and the repeats due by `now`, queued.
  [[nodiscard]] std::optional<Time> NextRepeat(Time now) const { return keyboard_.NextRepeat(now); }
  void Repeat(Time now) { keyboard_.Repeat(now); }

  // What the devices share: the books, the box, the seat's version, the window of a surface,
  // the shift state, the compositor's clock.
  [[nodiscard]] WaylandBackend& Backend() const { return backend_; }
  [[nodiscard]] MessageBoxWindow* Box() const { return box_; }
  [[nodiscard]] std::uint32_t Version() const { return seatVersion_; }
  // Surfaces that are not a window's are libdecor's decorations, or the cursor's.
  [[nodiscard]] WaylandWindow* WindowOf(wl_surface* surface) const;
  [[nodiscard]] TShiftState Shift() const { return keyboard_.Modifiers() | pointer_.Buttons(); }
  void SawTime(std::uint32_t time) { keyboard_.SawTime(time); }
  // A button went down on our window (0: elsewhere), which inside a host gives us the keys.
  void Pressed(HWND window) { keyboard_.PointerPressed(window); }
  [[nodiscard]] std::int64_t NowMs() const;

 private:
  WaylandBackend& backend_;
  wl_seat* seat_ = nullptr;
  std::uint32_t seatVersion_ = 0;
  // The error report's box while it is open.
  MessageBoxWindow* box_ = nullptr;
  Keyboard keyboard_;
  Pointer pointer_;
};

}  // namespace plat::wayland
