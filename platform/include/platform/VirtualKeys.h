// Virtual-key codes, with the values that Win32 gives them, so that key handlers read the
// same on every window system. Letters and digits are their upper-case ASCII codes ('A', '0').
#pragma once

namespace plat {

// Backspace, Tab and Enter.
// @{
inline constexpr unsigned short VK_BACK = 0x08;
inline constexpr unsigned short VK_TAB = 0x09;
inline constexpr unsigned short VK_RETURN = 0x0D;
// @}
// Shift, Ctrl and Alt, whichever side's key went down or up.
// @{
inline constexpr unsigned short VK_SHIFT = 0x10;
inline constexpr unsigned short VK_CONTROL = 0x11;
inline constexpr unsigned short VK_MENU = 0x12;  // Alt
// @}
// Pause, Caps Lock, Escape, the space bar, Page Up and Page Down.
// @{
inline constexpr unsigned short VK_PAUSE = 0x13;
inline constexpr unsigned short VK_CAPITAL = 0x14;
inline constexpr unsigned short VK_ESCAPE = 0x1B;
inline constexpr unsigned short VK_SPACE = 0x20;
inline constexpr unsigned short VK_PRIOR = 0x21;  // Page Up
inline constexpr unsigned short VK_NEXT = 0x22;   // Page Down
// @}
// End, Home, the four arrow keys, Insert and Delete, of the keypad too while Num Lock is off.
// @{
inline constexpr unsigned short VK_END = 0x23;
inline constexpr unsigned short VK_HOME = 0x24;
inline constexpr unsigned short VK_LEFT = 0x25;
inline constexpr unsigned short VK_UP = 0x26;
inline constexpr unsigned short VK_RIGHT = 0x27;
inline constexpr unsigned short VK_DOWN = 0x28;
inline constexpr unsigned short VK_INSERT = 0x2D;
inline constexpr unsigned short VK_DELETE = 0x2E;
// @}
// The left and right logo (Windows, Super) keys, the context-menu key, and the keypad's
// digits while Num Lock is on.
// @{
inline constexpr unsigned short VK_LWIN = 0x5B;
inline constexpr unsigned short VK_RWIN = 0x5C;
inline constexpr unsigned short VK_APPS = 0x5D;
inline constexpr unsigned short VK_NUMPAD0 = 0x60;  // VK_NUMPAD0 + n for the digit n
// @}
// The keypad's *, +, separator, -, decimal point (while Num Lock is on) and /, and the
// function keys.
// @{
inline constexpr unsigned short VK_MULTIPLY = 0x6A;
inline constexpr unsigned short VK_ADD = 0x6B;
inline constexpr unsigned short VK_SEPARATOR = 0x6C;
inline constexpr unsigned short VK_SUBTRACT = 0x6D;
inline constexpr unsigned short VK_DECIMAL = 0x6E;
inline constexpr unsigned short VK_DIVIDE = 0x6F;
inline constexpr unsigned short VK_F1 = 0x70;  // VK_F1 + n - 1 for Fn, up to F24
// @}
// Num Lock and Scroll Lock.
// @{
inline constexpr unsigned short VK_NUMLOCK = 0x90;
inline constexpr unsigned short VK_SCROLL = 0x91;
// @}
// Left and right Shift, Ctrl and Alt, as Win32 numbers them; key events carry VK_SHIFT,
// VK_CONTROL and VK_MENU for either side.
// @{
inline constexpr unsigned short VK_LSHIFT = 0xA0;
inline constexpr unsigned short VK_RSHIFT = 0xA1;
inline constexpr unsigned short VK_LCONTROL = 0xA2;
inline constexpr unsigned short VK_RCONTROL = 0xA3;
inline constexpr unsigned short VK_LMENU = 0xA4;
inline constexpr unsigned short VK_RMENU = 0xA5;
// @}
// --- The punctuation keys, where the keyboard's layout puts them.
// @{
inline constexpr unsigned short VK_OEM_1 = 0xBA;     // ';:' on a US keyboard
inline constexpr unsigned short VK_OEM_PLUS = 0xBB;  // '=+' on every keyboard
// The ',' key on every keyboard.
inline constexpr unsigned short VK_OEM_COMMA = 0xBC;
inline constexpr unsigned short VK_OEM_MINUS = 0xBD;  // '-_' on every keyboard
// The '.' key on every keyboard.
inline constexpr unsigned short VK_OEM_PERIOD = 0xBE;
inline constexpr unsigned short VK_OEM_2 = 0xBF;  // '/?' on a US keyboard
inline constexpr unsigned short VK_OEM_3 = 0xC0;  // '`~' on a US keyboard
inline constexpr unsigned short VK_OEM_4 = 0xDB;  // '[{' on a US keyboard
inline constexpr unsigned short VK_OEM_5 = 0xDC;  // '\|' on a US keyboard
inline constexpr unsigned short VK_OEM_6 = 0xDD;  // ']}' on a US keyboard
inline constexpr unsigned short VK_OEM_7 = 0xDE;  // quote on a US keyboard
// @}

}  // namespace plat
