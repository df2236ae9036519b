// The seat's pointer: crossings, moves, buttons and the wheel at the program's surfaces, in
// the client pixels of their windows, into the core's input books; the error report's box
// takes what comes at its own surface.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "ClientLibrary.h"
#include "WaylandCursors.h"
#include "platform/Event.h"
#include "platform/Types.h"

namespace plat::wayland {

class Input;
struct WaylandWindow;

class Pointer {
 public:
  explicit Pointer(Input& seat) : seat_(seat) {}
  ~Pointer() { Release(); }
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;

  // The seat has a pointer now, or has none any more (which leaves the window it was on).
  void SeatHas(bool has, wl_seat* seat);
  // The window is going: the pointer is no longer on it.
  void Forget(const WaylandWindow& window);
  // The window's pointer shape changed: shown at once if the pointer is over it.
  void ShowCursor(const WaylandWindow& window);
  // The error report's box opened or went: the pointer is not on it yet.
  void BoxShown() { onBox_ = false; }
  [[nodiscard]] TShiftState Buttons() const { return buttons_; }

  // What the pointer's listener reports, in the order the compositor sends it.
  void PointerEntered(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  void PointerLeft(wl_surface* surface);
  void PointerMoved(std::uint32_t time, wl_fixed_t x, wl_fixed_t y);
  void ButtonChanged(std::uint32_t time, std::uint32_t button, bool down);
  void Scrolled(std::uint32_t axis, wl_fixed_t value);
  void ScrolledBySteps(std::uint32_t axis, std::int32_t value120);
  void PointerFrame();

 private:
  // A scroll of one axis within a pointer frame: what the wheel's steps gave, in 120ths of a
  // step, or the distance of a smooth scroll.
  struct Scroll {
    double distance = 0;
    std::int32_t steps120 = 0;
    bool stepped = false;
  };

  void Release();
  [[nodiscard]] WaylandWindow* PointerWindow() const;
  // The screen in the books' pixels, where the last move the books heard of was.
  [[nodiscard]] TPoint ScreenPoint(const WaylandWindow& window, TPoint client) const;
  void MovedTo(WaylandWindow& window, wl_fixed_t x, wl_fixed_t y);
  void SendScroll(bool horizontal, Scroll& scroll);
  // The images are drawn for the window's scale, rounded up to a whole one.
  void SetCursor(const WaylandWindow& window);
  void SetCursor(int shape, int scale);

  Input& seat_;
  wl_pointer* device_ = nullptr;
  // The window of the surface it is on (0 for none of ours), where the books last heard it
  // was, the buttons held, and the frame's scrolls (vertical, horizontal).
  HWND window_ = 0;
  std::uint32_t enterSerial_ = 0;
  TPoint client_{};
  std::optional<TPoint> lastScreen_;
  TShiftState buttons_ = 0;
  std::array<Scroll, 2> scrolls_{};
  bool onBox_ = false;  // it is on the error report's box
  Cursors cursors_;
};

// Its listener, beside its handling (WaylandPointer.cpp); its data is the Pointer.
extern const wl_pointer_listener kPointerListener;

}  // namespace plat::wayland
