// Key symbols to virtual-key codes, shared by the backends whose window systems name keys by
// X's key symbols (x11, and wayland through xkbcommon, whose symbols have the same numbers).
#pragma once

#include <cstdint>

namespace plat::keysyms {

// The virtual-key code of a key whose symbol without Shift is `plain` and with Shift is
// `shifted`, as Win32 gives it for a US keyboard: letters and digits are their upper-case
// ASCII codes; a key whose plain symbol has no code (the digits of a French keyboard, say)
// takes its shifted symbol's; with Num Lock on, the keypad's keys are its digits. 0 for a key
// that has no code.
[[nodiscard]] unsigned short VirtualKeyOf(std::uint32_t plain, std::uint32_t shifted, bool numLock);

}  // namespace plat::keysyms
