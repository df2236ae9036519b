// The virtual-key code of an X key event, from its key's symbols without and with Shift.
#include "X11Keys.h"

#include "KeySymbols.h"

namespace plat::x11 {

unsigned short VirtualKeyOf(XKeyEvent& event) {
  // Num Lock (Mod2 on every usual keymap) turns the keypad's keys into digits.
  return keysyms::VirtualKeyOf(static_cast<std::uint32_t>(XLookupKeysym(&event, 0)),
                               static_cast<std::uint32_t>(XLookupKeysym(&event, 1)), (event.state & Mod2Mask) != 0);
}

}  // namespace plat::x11
