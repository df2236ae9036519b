// The virtual-key code of an X key event: its key's symbol without Shift (the keypad's with
// Num Lock as it is), looked up in a table of Win32's codes for a US keyboard.
#pragma once

#include "XlibCalls.h"

namespace plat::x11 {

// 0 for a key that has no virtual-key code.
[[nodiscard]] unsigned short VirtualKeyOf(XKeyEvent& event);

}  // namespace plat::x11
