// The simulated user's pointer, buttons and keys, and the characters a US keyboard types.
#include "platform/testing/SimulatedUser.h"

#include "platform/VirtualKeys.h"

namespace plat::testing {
namespace {

// The character that a key of a US keyboard types, or 0.
char32_t TypedBy(unsigned short key, bool shift, bool ctrl) {
  if (key >= 'A' && key <= 'Z') return ctrl ? key - 'A' + 1 : shift ? key : key - 'A' + 'a';
  if (ctrl) return 0;
  if (key >= '0' && key <= '9') return shift ? U")!@#$%^&*("[key - '0'] : key;
  switch (key) {
    case VK_SPACE:
      return U' ';
    case VK_RETURN:
      return U'\r';
    case VK_TAB:
      return U'\t';
    case VK_BACK:
      return U'\b';
    case VK_ESCAPE:
      return 0x1B;
    default:
      return 0;
  }
}

}  // namespace

void SimulatedUser::MoveTo(HWND window, int x, int y) {
  window_ = window;
  x_ = x;
  y_ = y;
}

void SimulatedUser::SetButton(TMouseButton button, bool down) {
  buttons_ = down ? buttons_ | (1U << button) : buttons_ & ~(1U << button);
}

void SimulatedUser::SetKey(unsigned short key, bool down) {
  if (key == VK_SHIFT || key == VK_LSHIFT || key == VK_RSHIFT) shift_ = down;
  if (key == VK_CONTROL || key == VK_LCONTROL || key == VK_RCONTROL) ctrl_ = down;
  if (key == VK_MENU || key == VK_LMENU || key == VK_RMENU) alt_ = down;
}

TShiftState SimulatedUser::Held() const {
  TShiftState shift = 0;
  if (shift_) shift |= ssShift;
  if (alt_) shift |= ssAlt;
  if (ctrl_) shift |= ssCtrl;
  if ((buttons_ & (1U << mbLeft)) != 0) shift |= ssLeft;
  if ((buttons_ & (1U << mbRight)) != 0) shift |= ssRight;
  if ((buttons_ & (1U << mbMiddle)) != 0) shift |= ssMiddle;
  return shift;
}

char32_t SimulatedUser::Typed(unsigned short key) const { return alt_ ? 0 : TypedBy(key, shift_, ctrl_); }

}  // namespace plat::testing
