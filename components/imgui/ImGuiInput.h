// How the view's input becomes ImGui's: our virtual keys and mouse buttons in ImGui's terms,
// and which of the pointer's events, wheel turns and keys ImGui takes from the controller.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "platform/Event.h"

namespace ogl::imgui {

// ImGui's named keys (its ImGuiKey_ values) with the virtual key that stands for each; ImGui
// reads the keys' state by the virtual key's number.
[[nodiscard]] std::span<const std::pair<int, unsigned short>> KeyMap();

// ImGui's index of a mouse button (left 0, right 1, middle 2, then the extra ones).
[[nodiscard]] int MouseButtonIndex(plat::TMouseButton button);

// Whether ImGui wants the mouse at a point, from its last frame: over one of its windows, or
// anywhere while a popup is open (a press outside closes it). This is its WantCaptureMouse
// for the point itself, where the flag holds for the pointer's place at that frame.
struct PointerWish {
  bool overWindow = false;
  bool popupOpen = false;
};

// Keeps a press that ImGui takes ImGui's until its release: the moves of the drag and the
// release are taken too, while a drag that began outside ImGui's windows stays the
// controller's even when it crosses one of them.
class PointerGate {
 public:
  // Whether a press with this wish is taken.
  bool Press(plat::TMouseButton button, PointerWish wish);
  // Whether a move is taken: while a taken press is held.
  [[nodiscard]] bool Move() const { return held_ != 0; }
  // Whether the release of `button` is taken: when its press was.
  bool Release(plat::TMouseButton button);

 private:
  std::uint32_t held_ = 0;  // bit n: a taken press of button n not yet released
};

// A wheel turn is ImGui's over its windows or while it asks for the mouse.
[[nodiscard]] inline bool WheelTaken(PointerWish wish) { return wish.overWindow || wish.popupOpen; }

}  // namespace ogl::imgui
