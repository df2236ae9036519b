// The capture's picture: row order and pixel access.
#include "platform/Image.h"

#include <algorithm>
#include <cstddef>

namespace plat {

// Reads pixels from a picture held as unpadded rows, top row first, with four bytes to a pixel,
// and builds such a picture from rows stored bottom first. The coordinates must lie inside the
// picture, as the byte offset is computed from them directly.
TRgba TRgbaImage::At(int x, int y) const {
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 4;
  return TRgba{Pixels[at], Pixels[at + 1], Pixels[at + 2], Pixels[at + 3]};
}

TRgbaImage TRgbaImage::FromBottomUp(int width, int height, std::span<const std::uint8_t> rows) {
  TRgbaImage image{width, height, std::vector<std::uint8_t>(rows.size())};
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    // With a height of 3, target row 0 comes from source row 2 and row 2 from row 0. The source
    // must hold width * 4 bytes for every row.
    const auto from = rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - row) * rowBytes);
    std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
              image.Pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowBytes));
  }
  return image;
}

}  // namespace plat
