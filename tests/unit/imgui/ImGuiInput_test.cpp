// The view's input in ImGui's terms: the key table, the mouse buttons' indices, and which
// presses, drags, releases and wheel turns ImGui takes from the controller.
#include "ImGuiInput.h"

#include <gmock/gmock.h>
#include <imgui.h>

#include <map>
#include <set>

#include "platform/VirtualKeys.h"

namespace {

using ogl::imgui::PointerGate;
using ogl::imgui::PointerWish;

std::map<int, unsigned short> KeyTable() {
  std::map<int, unsigned short> table;
  for (const auto& [imguiKey, virtualKey] : ogl::imgui::KeyMap()) table.emplace(imguiKey, virtualKey);
  return table;
}

TEST(ImGuiKeyMap, NamesEachOfImGuisKeysOnce) {
  std::set<int> named;
  for (const auto& [imguiKey, virtualKey] : ogl::imgui::KeyMap()) {
    EXPECT_TRUE(named.insert(imguiKey).second) << "ImGui key " << imguiKey << " twice";
    EXPECT_NE(virtualKey, 0) << "ImGui key " << imguiKey << " without a virtual key";
  }
  EXPECT_EQ(named.size(), static_cast<std::size_t>(ImGuiKey_COUNT));
}

// The keys whose virtual keys are not spelled alike: both Enters come as VK_RETURN, Page Up
// and Down as VK_PRIOR and VK_NEXT, the letters as their capitals.
TEST(ImGuiKeyMap, GivesEachKeyItsVirtualKey) {
  const std::pair<int, unsigned short> cases[] = {
      {ImGuiKey_Enter, plat::VK_RETURN},
      {ImGuiKey_KeyPadEnter, plat::VK_RETURN},
      {ImGuiKey_PageUp, plat::VK_PRIOR},
      {ImGuiKey_PageDown, plat::VK_NEXT},
      {ImGuiKey_Backspace, plat::VK_BACK},
      {ImGuiKey_LeftArrow, plat::VK_LEFT},
      {ImGuiKey_A, 'A'},
      {ImGuiKey_Z, 'Z'},
  };
  const std::map<int, unsigned short> table = KeyTable();
  for (const auto& [imguiKey, virtualKey] : cases) EXPECT_EQ(table.at(imguiKey), virtualKey) << imguiKey;
}

TEST(ImGuiMouseButtons, FollowImGuisOrder) {
  const std::pair<plat::TMouseButton, int> cases[] = {
      {plat::mbLeft, 0}, {plat::mbRight, 1}, {plat::mbMiddle, 2}, {plat::mbExtra1, 3}, {plat::mbExtra2, 4}};
  for (const auto& [button, index] : cases) EXPECT_EQ(ogl::imgui::MouseButtonIndex(button), index) << button;
}

constexpr PointerWish kOutside{};
constexpr PointerWish kOverWindow{.overWindow = true};
constexpr PointerWish kPopupOpen{.popupOpen = true};

TEST(ImGuiPointerGate, TakesAPressOverAWindowOrWithAPopupOpenAndLeavesTheRest) {
  const std::pair<PointerWish, bool> cases[] = {{kOutside, false}, {kOverWindow, true}, {kPopupOpen, true}};
  for (const auto& [wish, taken] : cases) {
    PointerGate gate;
    EXPECT_EQ(gate.Press(plat::mbLeft, wish), taken) << wish.overWindow << wish.popupOpen;
    EXPECT_EQ(gate.Move(), taken) << "the drag goes with its press";
    EXPECT_EQ(gate.Release(plat::mbLeft), taken) << "the release goes with its press";
    EXPECT_FALSE(gate.Move()) << "after the release, a move is nobody's drag";
  }
}

TEST(ImGuiPointerGate, ADragThatBeganOutsideStaysTheControllersOverAWindow) {
  PointerGate gate;
  EXPECT_FALSE(gate.Press(plat::mbLeft, kOutside));
  EXPECT_FALSE(gate.Move());
  EXPECT_FALSE(gate.Release(plat::mbLeft));
}

TEST(ImGuiPointerGate, ASecondButtonDuringImGuisDragIsImGuisUntilBothAreUp) {
  PointerGate gate;
  ASSERT_TRUE(gate.Press(plat::mbLeft, kOverWindow));
  EXPECT_TRUE(gate.Press(plat::mbRight, kOutside));
  EXPECT_TRUE(gate.Release(plat::mbLeft));
  EXPECT_TRUE(gate.Move()) << "the right button is still ImGui's";
  EXPECT_TRUE(gate.Release(plat::mbRight));
  EXPECT_FALSE(gate.Move());
  EXPECT_FALSE(gate.Release(plat::mbMiddle)) << "a release whose press ImGui never had";
}

TEST(ImGuiWheel, IsImGuisOverAWindowOrWithAPopupOpen) {
  EXPECT_FALSE(ogl::imgui::WheelTaken(kOutside));
  EXPECT_TRUE(ogl::imgui::WheelTaken(kOverWindow));
  EXPECT_TRUE(ogl::imgui::WheelTaken(kPopupOpen));
}

}  // namespace
