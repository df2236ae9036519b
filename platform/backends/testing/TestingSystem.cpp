// The simulated system's displays: true colour, 8-bit palette-managed.
#include "platform/testing/TestingSystem.h"

namespace plat::testing {

Display Display::TrueColor() {
  Display d;
  d.format.nSize = sizeof(PixelFormatDescriptor);
  d.format.nVersion = 1;
  d.format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  d.format.iPixelType = PFD_TYPE_RGBA;
  d.format.cColorBits = 24;
  d.format.cRedBits = 8;
  d.format.cRedShift = 16;
  d.format.cGreenBits = 8;
  d.format.cGreenShift = 8;
  d.format.cBlueBits = 8;
  d.format.cBlueShift = 0;
  d.format.cDepthBits = 24;
  return d;
}

Display Display::Palette8(std::uint8_t redBits, std::uint8_t redShift, std::uint8_t greenBits, std::uint8_t greenShift,
                          std::uint8_t blueBits, std::uint8_t blueShift) {
  Display d;
  d.format.nSize = sizeof(PixelFormatDescriptor);
  d.format.nVersion = 1;
  d.format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_NEED_PALETTE;
  d.format.iPixelType = PFD_TYPE_RGBA;
  d.format.cColorBits = 8;
  d.format.cRedBits = redBits;
  d.format.cRedShift = redShift;
  d.format.cGreenBits = greenBits;
  d.format.cGreenShift = greenShift;
  d.format.cBlueBits = blueBits;
  d.format.cBlueShift = blueShift;
  d.format.cDepthBits = 16;
  return d;
}

}  // namespace plat::testing
