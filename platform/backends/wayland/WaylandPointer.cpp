// The pointer: crossings, moves, buttons and the wheel at our surfaces, in the client pixels
// of their windows. While a button is down the compositor keeps sending to the surface that
// had the press, wherever the pointer goes: the books route it on to the window with the
// capture.
#include <linux/input-event-codes.h>

#include <cmath>

#include "WaylandBackend.h"
#include "WaylandInput.h"
#include "WaylandMessageBox.h"
#include "platform/Cursors.h"

namespace plat::wayland {
namespace {

Input& Of(void* data) { return *static_cast<Input*>(data); }

// Linux's button codes: the side buttons are Win32's first and second extra ones.
std::optional<TMouseButton> ButtonOf(std::uint32_t code) {
  switch (code) {
    case BTN_LEFT:
      return mbLeft;
    case BTN_RIGHT:
      return mbRight;
    case BTN_MIDDLE:
      return mbMiddle;
    case BTN_SIDE:
      return mbExtra1;
    case BTN_EXTRA:
      return mbExtra2;
    default:
      return std::nullopt;
  }
}

// A smooth scroll (a touchpad's) counts 10 logical pixels a wheel's step, as compositors
// scroll a wheel's step by.
constexpr double kStepsPerPixel120 = 120.0 / 10.0;

}  // namespace

const wl_pointer_listener kPointerListener = {
    .enter = [](void* data, wl_pointer* /*pointer*/, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
                wl_fixed_t y) { Of(data).PointerEntered(serial, surface, x, y); },
    .leave = [](void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/,
                wl_surface* surface) { Of(data).PointerLeft(surface); },
    .motion = [](void* data, wl_pointer* /*pointer*/, std::uint32_t time, wl_fixed_t x,
                 wl_fixed_t y) { Of(data).PointerMoved(time, x, y); },
    .button =
        [](void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/, std::uint32_t time, std::uint32_t button,
           std::uint32_t state) { Of(data).ButtonChanged(time, button, state == WL_POINTER_BUTTON_STATE_PRESSED); },
    .axis = [](void* data, wl_pointer* /*pointer*/, std::uint32_t /*time*/, std::uint32_t axis,
               wl_fixed_t value) { Of(data).Scrolled(axis, value); },
    .frame = [](void* data, wl_pointer* /*pointer*/) { Of(data).PointerFrame(); },
    .axis_source = [](void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*source*/) {},
    .axis_stop = [](void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*time*/, std::uint32_t /*axis*/) {},
    .axis_discrete = [](void* data, wl_pointer* /*pointer*/, std::uint32_t axis,
                        std::int32_t discrete) { Of(data).ScrolledBySteps(axis, discrete * 120); },
    .axis_value120 = [](void* data, wl_pointer* /*pointer*/, std::uint32_t axis,
                        std::int32_t value120) { Of(data).ScrolledBySteps(axis, value120); },
};

TPoint Input::ScreenPoint(const WaylandWindow& window, TPoint client) const {
  for (const WaylandWindow* w = &window; w != nullptr; w = backend_.FindWindow(w->parent)) {
    client.X += w->x;
    client.Y += w->y;
  }
  return client;
}

void Input::PointerEntered(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  enterSerial_ = serial;
  WaylandWindow* window = WindowOf(surface);
  pointerWindow_ = window != nullptr ? window->handle : 0;
  if (box_ != nullptr && surface == box_->Surface()) {
    pointerOnBox_ = true;
    box_->PointerAt(wl_fixed_to_double(x), wl_fixed_to_double(y));
    SetCursor(crDefault, 1);
  }
  if (window == nullptr) return;
  backend_.QueuePointerOver(window->handle);
  SetCursor(*window);
  MovedTo(*window, x, y);
}

// A pointer leaves a surface with a button held only when the compositor takes it over (the
// frame's move or resize), and the release never comes: the buttons are up as far as the
// program can know.
void Input::PointerLeft(wl_surface* surface) {
  buttons_ = 0;
  if (surface == nullptr || (box_ != nullptr && surface == box_->Surface())) pointerOnBox_ = false;
  WaylandWindow* window = PointerWindow();
  if (window == nullptr || (surface != nullptr && window->surface != surface)) return;
  pointerWindow_ = 0;
  if (backend_.PointerOver() == window->handle) backend_.QueuePointerOver(0);
}

void Input::PointerMoved(std::uint32_t time, wl_fixed_t x, wl_fixed_t y) {
  SawTime(time);
  if (pointerOnBox_) box_->PointerAt(wl_fixed_to_double(x), wl_fixed_to_double(y));
  if (WaylandWindow* window = PointerWindow()) MovedTo(*window, x, y);
}

// Logical pixels of the surface to the window's own; a crossing at the place of the last move
// (a surface that the pointer comes onto when a drag ends) is no move.
void Input::MovedTo(WaylandWindow& window, wl_fixed_t x, wl_fixed_t y) {
  const double scale = ScaleOf(window);
  client_ = TPoint{static_cast<int>(std::floor(wl_fixed_to_double(x) * scale)),
                   static_cast<int>(std::floor(wl_fixed_to_double(y) * scale))};
  const TPoint screen = ScreenPoint(window, client_);
  if (lastScreen_ && lastScreen_->X == screen.X && lastScreen_->Y == screen.Y) return;
  lastScreen_ = screen;
  backend_.QueueMove(window.handle, Shift(), client_.X, client_.Y);
}

void Input::ButtonChanged(std::uint32_t time, std::uint32_t code, bool down) {
  SawTime(time);
  if (pointerOnBox_ && code == BTN_LEFT) box_->LeftButton(down);
  const std::optional<TMouseButton> button = ButtonOf(code);
  if (!button) return;
  buttons_ = down ? buttons_ | core::ButtonShiftFlag(*button) : buttons_ & ~core::ButtonShiftFlag(*button);
  WaylandWindow* window = PointerWindow();
  if (window == nullptr) return;
  backend_.QueueButton(window->handle, *button, down, Shift(), client_.X, client_.Y, time);
}

void Input::Scrolled(std::uint32_t axis, wl_fixed_t value) {
  if (axis >= scrolls_.size()) return;
  scrolls_[axis].distance += wl_fixed_to_double(value);
  // Before version 5 no frame ends the event.
  if (seatVersion_ < WL_POINTER_FRAME_SINCE_VERSION) PointerFrame();
}

void Input::ScrolledBySteps(std::uint32_t axis, std::int32_t value120) {
  if (axis >= scrolls_.size()) return;
  scrolls_[axis].steps120 += value120;
  scrolls_[axis].stepped = true;
}

void Input::PointerFrame() {
  SendScroll(false, scrolls_[WL_POINTER_AXIS_VERTICAL_SCROLL]);
  SendScroll(true, scrolls_[WL_POINTER_AXIS_HORIZONTAL_SCROLL]);
}

// Wayland counts a scroll down or to the right as positive; a wheel turned away from the user
// scrolls up and counts positive in the books, as on Win32.
void Input::SendScroll(bool horizontal, Scroll& scroll) {
  const int amount =
      scroll.stepped ? scroll.steps120 : static_cast<int>(std::lround(scroll.distance * kStepsPerPixel120));
  scroll = Scroll{};
  WaylandWindow* window = PointerWindow();
  if (amount == 0 || window == nullptr) return;
  backend_.QueueWheel(window->handle, horizontal, horizontal ? amount : -amount, Shift(), client_.X, client_.Y);
}

}  // namespace plat::wayland
