// The seat: binding it, the pointer and keyboard it offers, the windows that input comes at.
#include "WaylandInput.h"

#include <algorithm>

#include "WaylandBackend.h"

namespace plat::wayland {
namespace {

Input& Of(void* data) { return *static_cast<Input*>(data); }

const wl_seat_listener kSeatListener = {
    .capabilities = [](void* data, wl_seat* /*seat*/,
                       std::uint32_t capabilities) { Of(data).Capabilities(capabilities); },
    .name = [](void* /*data*/, wl_seat* /*seat*/, const char* /*name*/) {},
};

}  // namespace

Input::Input(WaylandBackend& backend) : backend_(backend), keyboard_(*this), pointer_(*this) {}

Input::~Input() {
  if (seat_ != nullptr && seatVersion_ >= WL_SEAT_RELEASE_SINCE_VERSION) {
    wl_seat_release(seat_);
  } else if (seat_ != nullptr) {
    wl_seat_destroy(seat_);
  }
}

void Input::BindSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
  if (seat_ != nullptr) return;
  // Version 5 has the pointer's frames and the wheel's steps, 8 the steps in 120ths.
  seatVersion_ = std::min(version, 8U);
  seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, seatVersion_));
  wl_seat_add_listener(seat_, &kSeatListener, this);
}

void Input::Capabilities(std::uint32_t capabilities) {
  pointer_.SeatHas((capabilities & WL_SEAT_CAPABILITY_POINTER) != 0, seat_);
  keyboard_.SeatHas((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0, seat_);
}

WaylandWindow* Input::WindowOf(wl_surface* surface) const {
  if (surface == nullptr) return nullptr;
  for (core::WindowRecord* record : backend_.Windows().InCreationOrder()) {
    auto* window = static_cast<WaylandWindow*>(record);
    if (window->surface == surface) return window;
  }
  return nullptr;
}

void Input::BoxShown(MessageBoxWindow* box) {
  box_ = box;
  pointer_.BoxShown();
  keyboard_.BoxShown();
}

void Input::Forget(const WaylandWindow& window) {
  pointer_.Forget(window);
  keyboard_.Forget(window);
}

std::int64_t Input::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(backend_.TimeNow()).count();
}

}  // namespace plat::wayland
