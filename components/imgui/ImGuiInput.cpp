// The key table and the pointer gate of ImGuiInput.h.
#include "ImGuiInput.h"

#include <imgui.h>

#include <array>

#include "platform/VirtualKeys.h"

namespace ogl::imgui {

std::span<const std::pair<int, unsigned short>> KeyMap() {
  using plat::VK_BACK, plat::VK_DELETE, plat::VK_DOWN, plat::VK_END, plat::VK_ESCAPE, plat::VK_HOME, plat::VK_INSERT,
      plat::VK_LEFT, plat::VK_NEXT, plat::VK_PRIOR, plat::VK_RETURN, plat::VK_RIGHT, plat::VK_SPACE, plat::VK_TAB,
      plat::VK_UP;
  // The letters' virtual keys are their capitals; the keypad's Enter comes as VK_RETURN.
  static constexpr std::array<std::pair<int, unsigned short>, ImGuiKey_COUNT> kMap{{
      {ImGuiKey_Tab, VK_TAB},
      {ImGuiKey_LeftArrow, VK_LEFT},
      {ImGuiKey_RightArrow, VK_RIGHT},
      {ImGuiKey_UpArrow, VK_UP},
      {ImGuiKey_DownArrow, VK_DOWN},
      {ImGuiKey_PageUp, VK_PRIOR},
      {ImGuiKey_PageDown, VK_NEXT},
      {ImGuiKey_Home, VK_HOME},
      {ImGuiKey_End, VK_END},
      {ImGuiKey_Insert, VK_INSERT},
      {ImGuiKey_Delete, VK_DELETE},
      {ImGuiKey_Backspace, VK_BACK},
      {ImGuiKey_Space, VK_SPACE},
      {ImGuiKey_Enter, VK_RETURN},
      {ImGuiKey_Escape, VK_ESCAPE},
      {ImGuiKey_KeyPadEnter, VK_RETURN},
      {ImGuiKey_A, 'A'},
      {ImGuiKey_C, 'C'},
      {ImGuiKey_V, 'V'},
      {ImGuiKey_X, 'X'},
      {ImGuiKey_Y, 'Y'},
      {ImGuiKey_Z, 'Z'},
  }};
  return kMap;
}

// Our buttons come in ImGui's order: left, right, middle, then the side ones.
int MouseButtonIndex(plat::TMouseButton button) { return static_cast<int>(button); }

bool PointerGate::Press(plat::TMouseButton button, PointerWish wish) {
  // A press during a drag of ImGui's is ImGui's as well.
  if (held_ == 0 && !WheelTaken(wish)) return false;
  held_ |= 1U << MouseButtonIndex(button);
  return true;
}

bool PointerGate::Release(plat::TMouseButton button) {
  const std::uint32_t bit = 1U << MouseButtonIndex(button);
  const bool taken = (held_ & bit) != 0;
  held_ &= ~bit;
  return taken;
}

}  // namespace ogl::imgui
