// A glyph atlas: the coverage of many glyphs in one square of pixels, packed in shelves (rows of
// the tallest glyph so far), with a pixel of space around each so that sampling never bleeds
// from a neighbour. It keeps the pixels and counts the glyphs added, for the uploads;
// the texture itself belongs to each context that draws from it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ogl::text {

// Where a glyph's pixels lie in the atlas: its top-left pixel.
struct AtlasPlace {
  int x = 0;
  int y = 0;
};

class TGlyphAtlas {
 public:
  // An empty atlas of `side` by `side` pixels (a multiple of 4, so that its rows upload with
  // OpenGL's default alignment).
  explicit TGlyphAtlas(int side);

  // Copies a `width` by `height` coverage into the atlas and says where; nothing when it no
  // longer fits. An empty glyph (a space) takes no room and lies at (0, 0).
  std::optional<AtlasPlace> Add(int width, int height, const std::vector<std::uint8_t>& coverage);

  [[nodiscard]] int Side() const { return side_; }
  [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Counts the glyphs added, so that a context knows whether its texture is up to date.
  [[nodiscard]] unsigned Version() const { return version_; }

 private:
  int side_;
  std::vector<std::uint8_t> pixels_;
  int shelfX_ = 1;  // where the next glyph goes on the open shelf
  int shelfY_ = 1;
  int shelfHeight_ = 0;
  unsigned version_ = 0;
};

}  // namespace ogl::text
