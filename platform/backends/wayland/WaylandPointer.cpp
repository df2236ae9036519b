// The pointer: crossings, moves, buttons and the wheel at our surfaces, in the client pixels
// of their windows. While a button is down the compositor keeps sending to the surface that
// had the press, wherever the pointer goes: the books route it on to the window with the
// capture.
#include "WaylandPointer.h"

#include <linux/input-event-codes.h>

#include <cmath>

#include "WaylandBackend.h"
#include "WaylandInput.h"
#include "WaylandMessageBox.h"
#include "platform/Cursors.h"

namespace plat::wayland {
namespace {

Pointer& Of(void* data) { return *static_cast<Pointer*>(data); }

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

void Pointer::SeatHas(bool has, wl_seat* seat) {
  if (has && device_ == nullptr) {
    device_ = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(device_, &kPointerListener, this);
  } else if (!has && device_ != nullptr) {
    Release();
    PointerLeft(nullptr);
  }
}

// From version 3 on the compositor is told, so that it forgets the device too.
void Pointer::Release() {
  if (device_ == nullptr) return;
  if (seat_.Version() >= WL_POINTER_RELEASE_SINCE_VERSION) {
    wl_pointer_release(device_);
  } else {
    wl_pointer_destroy(device_);
  }
  device_ = nullptr;
}

void Pointer::Forget(const WaylandWindow& window) {
  if (window_ == window.handle) window_ = 0;
}

WaylandWindow* Pointer::PointerWindow() const { return seat_.Backend().FindWindow(window_); }

TPoint Pointer::ScreenPoint(const WaylandWindow& window, TPoint client) const {
  for (const WaylandWindow* w = &window; w != nullptr; w = seat_.Backend().FindWindow(w->parent)) {
    client.X += w->x;
    client.Y += w->y;
  }
  return client;
}

void Pointer::PointerEntered(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  enterSerial_ = serial;
  WaylandWindow* window = seat_.WindowOf(surface);
  window_ = window != nullptr ? window->handle : 0;
  MessageBoxWindow* box = seat_.Box();
  if (box != nullptr && surface == box->Surface()) {
    onBox_ = true;
    box->PointerAt(wl_fixed_to_double(x), wl_fixed_to_double(y));
    SetCursor(crDefault, 1);
  }
  if (window == nullptr) return;
  seat_.Backend().QueuePointerOver(window->handle);
  SetCursor(*window);
  MovedTo(*window, x, y);
}

// A pointer leaves a surface with a button held only when the compositor takes it over (the
// frame's move or resize), and the release never comes: the buttons are up as far as the
// program can know.
void Pointer::PointerLeft(wl_surface* surface) {
  buttons_ = 0;
  const MessageBoxWindow* box = seat_.Box();
  if (surface == nullptr || (box != nullptr && surface == box->Surface())) onBox_ = false;
  WaylandWindow* window = PointerWindow();
  if (window == nullptr || (surface != nullptr && window->surface != surface)) return;
  window_ = 0;
  if (seat_.Backend().PointerOver() == window->handle) seat_.Backend().QueuePointerOver(0);
}

void Pointer::PointerMoved(std::uint32_t time, wl_fixed_t x, wl_fixed_t y) {
  seat_.SawTime(time);
  if (onBox_) seat_.Box()->PointerAt(wl_fixed_to_double(x), wl_fixed_to_double(y));
  if (WaylandWindow* window = PointerWindow()) MovedTo(*window, x, y);
}

// Logical pixels of the surface to the window's own; a crossing at the place of the last move
// (a surface that the pointer comes onto when a drag ends) is no move.
void Pointer::MovedTo(WaylandWindow& window, wl_fixed_t x, wl_fixed_t y) {
  const double scale = ScaleOf(window);
  client_ = TPoint{static_cast<int>(std::floor(wl_fixed_to_double(x) * scale)),
                   static_cast<int>(std::floor(wl_fixed_to_double(y) * scale))};
  const TPoint screen = ScreenPoint(window, client_);
  if (lastScreen_ && lastScreen_->X == screen.X && lastScreen_->Y == screen.Y) return;
  lastScreen_ = screen;
  seat_.Backend().QueueMove(window.handle, seat_.Shift(), client_.X, client_.Y);
}

void Pointer::ButtonChanged(std::uint32_t time, std::uint32_t code, bool down) {
  seat_.SawTime(time);
  if (onBox_ && code == BTN_LEFT) seat_.Box()->LeftButton(down);
  const std::optional<TMouseButton> button = ButtonOf(code);
  if (!button) return;
  buttons_ = down ? buttons_ | core::ButtonShiftFlag(*button) : buttons_ & ~core::ButtonShiftFlag(*button);
  WaylandWindow* window = PointerWindow();
  if (down) seat_.Pressed(window != nullptr ? window->handle : 0);
  if (window == nullptr) return;
  seat_.Backend().QueueButton(window->handle, *button, down, seat_.Shift(), client_.X, client_.Y, time);
}

void Pointer::Scrolled(std::uint32_t axis, wl_fixed_t value) {
  if (axis >= scrolls_.size()) return;
  scrolls_[axis].distance += wl_fixed_to_double(value);
  // Before version 5 no frame ends the event.
  if (seat_.Version() < WL_POINTER_FRAME_SINCE_VERSION) PointerFrame();
}

void Pointer::ScrolledBySteps(std::uint32_t axis, std::int32_t value120) {
  if (axis >= scrolls_.size()) return;
  scrolls_[axis].steps120 += value120;
  scrolls_[axis].stepped = true;
}

void Pointer::PointerFrame() {
  SendScroll(false, scrolls_[WL_POINTER_AXIS_VERTICAL_SCROLL]);
  SendScroll(true, scrolls_[WL_POINTER_AXIS_HORIZONTAL_SCROLL]);
}

// Wayland counts a scroll down or to the right as positive; a wheel turned away from the user
// scrolls up and counts positive in the books, as on Win32.
void Pointer::SendScroll(bool horizontal, Scroll& scroll) {
  const int amount =
      scroll.stepped ? scroll.steps120 : static_cast<int>(std::lround(scroll.distance * kStepsPerPixel120));
  scroll = Scroll{};
  WaylandWindow* window = PointerWindow();
  if (amount == 0 || window == nullptr) return;
  seat_.Backend().QueueWheel(window->handle, horizontal, horizontal ? amount : -amount, seat_.Shift(), client_.X,
                             client_.Y);
}

}  // namespace plat::wayland
