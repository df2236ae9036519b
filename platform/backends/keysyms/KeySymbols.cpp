// Key symbols to virtual-key codes: a table of Win32's codes for a US keyboard, with the
// ranges (letters, digits, the keypad's digits, function keys) computed.
#include "KeySymbols.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <iterator>

#include "platform/VirtualKeys.h"

namespace plat::keysyms {
namespace {

// One row of the lookup table: a key symbol and the virtual-key code it gives.
struct KeyEntry {
  std::uint32_t symbol;
  unsigned short key;
};

// Searched from the top, after the computed ranges, so a row for a letter, digit or function key
// would never be reached. Several symbols may share a code: left and right Shift both give
// VK_SHIFT, and the keypad's Home gives the same VK_HOME as the ordinary one.
constexpr KeyEntry kKeys[] = {
    {XKB_KEY_BackSpace, VK_BACK},
    {XKB_KEY_Tab, VK_TAB},
    {XKB_KEY_ISO_Left_Tab, VK_TAB},
    {XKB_KEY_Return, VK_RETURN},
    {XKB_KEY_KP_Enter, VK_RETURN},
    {XKB_KEY_Pause, VK_PAUSE},
    {XKB_KEY_Caps_Lock, VK_CAPITAL},
    {XKB_KEY_Escape, VK_ESCAPE},
    {XKB_KEY_space, VK_SPACE},
    {XKB_KEY_Prior, VK_PRIOR},
    {XKB_KEY_Next, VK_NEXT},
    {XKB_KEY_End, VK_END},
    {XKB_KEY_Home, VK_HOME},
    {XKB_KEY_Left, VK_LEFT},
    {XKB_KEY_Up, VK_UP},
    {XKB_KEY_Right, VK_RIGHT},
    {XKB_KEY_Down, VK_DOWN},
    {XKB_KEY_Insert, VK_INSERT},
    {XKB_KEY_Delete, VK_DELETE},
    {XKB_KEY_KP_Prior, VK_PRIOR},
    {XKB_KEY_KP_Next, VK_NEXT},
    {XKB_KEY_KP_End, VK_END},
    {XKB_KEY_KP_Home, VK_HOME},
    {XKB_KEY_KP_Left, VK_LEFT},
    {XKB_KEY_KP_Up, VK_UP},
    {XKB_KEY_KP_Right, VK_RIGHT},
    {XKB_KEY_KP_Down, VK_DOWN},
    {XKB_KEY_KP_Insert, VK_INSERT},
    {XKB_KEY_KP_Delete, VK_DELETE},
    {XKB_KEY_Super_L, VK_LWIN},
    {XKB_KEY_Super_R, VK_RWIN},
    {XKB_KEY_Menu, VK_APPS},
    {XKB_KEY_KP_Multiply, VK_MULTIPLY},
    {XKB_KEY_KP_Add, VK_ADD},
    {XKB_KEY_KP_Separator, VK_SEPARATOR},
    {XKB_KEY_KP_Subtract, VK_SUBTRACT},
    {XKB_KEY_KP_Decimal, VK_DECIMAL},
    {XKB_KEY_KP_Divide, VK_DIVIDE},
    {XKB_KEY_Num_Lock, VK_NUMLOCK},
    {XKB_KEY_Scroll_Lock, VK_SCROLL},
    {XKB_KEY_Shift_L, VK_SHIFT},
    {XKB_KEY_Shift_R, VK_SHIFT},
    {XKB_KEY_Control_L, VK_CONTROL},
    {XKB_KEY_Control_R, VK_CONTROL},
    {XKB_KEY_Alt_L, VK_MENU},
    {XKB_KEY_Alt_R, VK_MENU},
    {XKB_KEY_Meta_L, VK_MENU},
    {XKB_KEY_Meta_R, VK_MENU},
    {XKB_KEY_ISO_Level3_Shift, VK_MENU},
    {XKB_KEY_semicolon, VK_OEM_1},
    {XKB_KEY_equal, VK_OEM_PLUS},
    {XKB_KEY_comma, VK_OEM_COMMA},
    {XKB_KEY_minus, VK_OEM_MINUS},
    {XKB_KEY_period, VK_OEM_PERIOD},
    {XKB_KEY_slash, VK_OEM_2},
    {XKB_KEY_grave, VK_OEM_3},
    {XKB_KEY_dead_grave, VK_OEM_3},
    {XKB_KEY_dead_tilde, VK_OEM_3},
    {XKB_KEY_bracketleft, VK_OEM_4},
    {XKB_KEY_backslash, VK_OEM_5},
    {XKB_KEY_bracketright, VK_OEM_6},
    {XKB_KEY_apostrophe, VK_OEM_7},
    {XKB_KEY_dead_acute, VK_OEM_7},
    {XKB_KEY_dead_diaeresis, VK_OEM_7},
};

// Tries the ranges first, then the table; 0 means that the symbol has no code, which VirtualKeyOf
// relies on to try its other symbol.
unsigned short FromSymbol(std::uint32_t symbol) {
  // Win32 has one code for both cases of a letter, the upper-case one: c is 2 past a, so it gives
  // 'A' + 2, which is 'C' (67).
  if (symbol >= XKB_KEY_a && symbol <= XKB_KEY_z) return static_cast<unsigned short>('A' + (symbol - XKB_KEY_a));
  // The symbols of upper-case letters and, below, of digits equal their ASCII codes, which are
  // also Win32's, so they pass unchanged.
  if (symbol >= XKB_KEY_A && symbol <= XKB_KEY_Z) return static_cast<unsigned short>(symbol);
  if (symbol >= XKB_KEY_0 && symbol <= XKB_KEY_9) return static_cast<unsigned short>(symbol);
  // Both sides number these keys in a row, so the offset carries over: keypad 7 gives VK_NUMPAD0 +
  // 7, and on the next line F5 gives VK_F1 + 4.
  if (symbol >= XKB_KEY_KP_0 && symbol <= XKB_KEY_KP_9) return static_cast<unsigned short>(VK_NUMPAD0 + (symbol - XKB_KEY_KP_0));
  if (symbol >= XKB_KEY_F1 && symbol <= XKB_KEY_F24) return static_cast<unsigned short>(VK_F1 + (symbol - XKB_KEY_F1));
  const auto found =
      std::find_if(std::begin(kKeys), std::end(kKeys), [symbol](const KeyEntry& k) { return k.symbol == symbol; });
  return found != std::end(kKeys) ? found->key : 0;
}

// The decimal key counts as a digit here because Num Lock switches it too, between the point and
// Delete; its code comes from the table.
bool IsKeypadDigit(std::uint32_t symbol) { return (symbol >= XKB_KEY_KP_0 && symbol <= XKB_KEY_KP_9) || symbol == XKB_KEY_KP_Decimal; }

}  // namespace

unsigned short VirtualKeyOf(std::uint32_t plain, std::uint32_t shifted, bool numLock) {
  // This must come before the plain symbol, which has a code of its own: a key with KP_Home plain
  // and KP_7 shifted gives VK_NUMPAD7 with Num Lock on, and VK_HOME with it off.
  if (numLock && IsKeypadDigit(shifted)) return FromSymbol(shifted);
  const unsigned short key = FromSymbol(plain);
  // A French key with & plain and 1 shifted finds no code for &, so it gives '1' (49). When
  // neither symbol has a code the result is 0.
  return key != 0 ? key : FromSymbol(shifted);
}

}  // namespace plat::keysyms
