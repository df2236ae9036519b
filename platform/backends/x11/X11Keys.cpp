// Key symbols to virtual-key codes. Letters and digits are their upper-case ASCII codes; a
// key whose unshifted symbol has no code (the digits of a French keyboard, say) takes its
// shifted symbol's.
#include "X11Keys.h"

#include <X11/keysym.h>

#include <algorithm>
#include <iterator>

#include "platform/VirtualKeys.h"

namespace plat::x11 {
namespace {

struct KeyEntry {
  KeySym symbol;
  unsigned short key;
};

constexpr KeyEntry kKeys[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Pause, VK_PAUSE},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_End, VK_END},
    {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_Super_L, VK_LWIN},
    {XK_Super_R, VK_RWIN},
    {XK_Menu, VK_APPS},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Separator, VK_SEPARATOR},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_ISO_Level3_Shift, VK_MENU},
    {XK_semicolon, VK_OEM_1},
    {XK_equal, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},
    {XK_dead_grave, VK_OEM_3},
    {XK_dead_tilde, VK_OEM_3},
    {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},
    {XK_dead_acute, VK_OEM_7},
    {XK_dead_diaeresis, VK_OEM_7},
};

unsigned short FromSymbol(KeySym symbol) {
  if (symbol >= XK_a && symbol <= XK_z) return static_cast<unsigned short>('A' + (symbol - XK_a));
  if (symbol >= XK_A && symbol <= XK_Z) return static_cast<unsigned short>(symbol);
  if (symbol >= XK_0 && symbol <= XK_9) return static_cast<unsigned short>(symbol);
  if (symbol >= XK_KP_0 && symbol <= XK_KP_9) return static_cast<unsigned short>(VK_NUMPAD0 + (symbol - XK_KP_0));
  if (symbol >= XK_F1 && symbol <= XK_F24) return static_cast<unsigned short>(VK_F1 + (symbol - XK_F1));
  const auto found =
      std::find_if(std::begin(kKeys), std::end(kKeys), [symbol](const KeyEntry& k) { return k.symbol == symbol; });
  return found != std::end(kKeys) ? found->key : 0;
}

bool IsKeypadDigit(KeySym symbol) { return (symbol >= XK_KP_0 && symbol <= XK_KP_9) || symbol == XK_KP_Decimal; }

}  // namespace

unsigned short VirtualKeyOf(XKeyEvent& event) {
  const KeySym plain = XLookupKeysym(&event, 0);
  const KeySym shifted = XLookupKeysym(&event, 1);
  // Num Lock (Mod2 on every usual keymap) turns the keypad's keys into digits.
  if ((event.state & Mod2Mask) != 0 && IsKeypadDigit(shifted)) return FromSymbol(shifted);
  const unsigned short key = FromSymbol(plain);
  return key != 0 ? key : FromSymbol(shifted);
}

}  // namespace plat::x11
