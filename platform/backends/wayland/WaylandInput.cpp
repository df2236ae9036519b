// The seat and the keyboard's xkb context.
#include "WaylandInput.h"

#include <algorithm>

#include "platform/Exceptions.h"

namespace plat::wayland {

Input::Input() : keys_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
  if (keys_ == nullptr) throw Exception("xkbcommon cannot make a keyboard context");
}

Input::~Input() {
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  xkb_context_unref(keys_);
}

void Input::BindSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
  if (seat_ != nullptr) return;
  seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5U)));
}

}  // namespace plat::wayland
