// The seat of the Wayland backend: wl_seat bound when the compositor offers one, and the
// xkbcommon context that its keyboard's keymap will be compiled in. The pointer, keyboard and
// focus listeners, which turn the seat's events into the class library's input, belong here.
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>

namespace plat::wayland {

class Input {
 public:
  // Raises Exception when xkbcommon cannot make a context.
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Binds the seat global `name` of `version`; a second seat is ignored.
  void BindSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version);

 private:
  xkb_context* keys_ = nullptr;
  wl_seat* seat_ = nullptr;
};

}  // namespace plat::wayland
