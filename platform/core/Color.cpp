// The RGB values that the platform paints for system colours.
#include "platform/Types.h"

namespace plat {

TColor ColorToRGB(TColor color) {
  if ((color & 0xFF000000U) == 0) return color;
  switch (color) {
    case clWindow:
      return clWhite;
    case clWindowText:
      return clBlack;
    case clBtnFace:
      return static_cast<TColor>(0xF0F0F0);
    default:
      return static_cast<TColor>(color & 0x00FFFFFFU);
  }
}

}  // namespace plat
