// TRgbaImage: a picture as the frame capture gives it, 8 bits per channel in the order red,
// green, blue, alpha, rows from the top. Saving it as PNG is in platform/PngFile.h.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Export.h"

namespace plat {

// One pixel of a picture.
struct OGLSCENE_API TRgba {
  // The channels, 0 to 255; an alpha of 255 is opaque.
  // @{
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  std::uint8_t Alpha = 0;
  // @}
  friend bool operator==(const TRgba&, const TRgba&) = default;  // channel for channel
};

// A picture, 8 bits per channel, red, green, blue, alpha, rows from the top; 0 x 0 and empty
// at first.
struct OGLSCENE_API TRgbaImage {
  // The size in pixels.
  // @{
  int Width = 0;
  int Height = 0;
  // @}
  std::vector<std::uint8_t> Pixels;  // Width * Height * 4 bytes, the top row first

  // Whether the picture has no pixels, as a capture without a rendering context comes back.
  [[nodiscard]] bool Empty() const { return Width <= 0 || Height <= 0; }
  // The pixel `x` from the left and `y` from the top; inside the picture only.
  [[nodiscard]] TRgba At(int x, int y) const;
  friend bool operator==(const TRgbaImage&, const TRgbaImage&) = default;  // same size, same bytes

  // A picture from rows that run bottom to top, as OpenGL reads them: `rows` holds
  // width * height * 4 bytes, the bottom row first.
  static TRgbaImage FromBottomUp(int width, int height, std::span<const std::uint8_t> rows);
};

}  // namespace plat
