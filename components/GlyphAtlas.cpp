// Shelf packing: glyphs come in the order a text first uses them, so a shelf holds glyphs of
// one font and size, which differ little in height; that wastes little room and needs no search.
#include "GlyphAtlas.h"

#include <algorithm>

namespace ogl::text {

namespace {
constexpr int kGap = 1;
}  // namespace

TGlyphAtlas::TGlyphAtlas(int side) : side_(side), pixels_(static_cast<std::size_t>(side) * side, 0) {}

std::optional<AtlasPlace> TGlyphAtlas::Add(int width, int height, const std::vector<std::uint8_t>& coverage) {
  if (width <= 0 || height <= 0) return AtlasPlace{};
  AtlasPlace place{shelfX_, shelfY_};
  if (place.x + width + kGap > side_) place = {kGap, shelfY_ + shelfHeight_ + kGap};
  if (place.x + width + kGap > side_ || place.y + height + kGap > side_) return std::nullopt;
  if (place.y != shelfY_) {
    shelfY_ = place.y;
    shelfHeight_ = 0;
  }
  for (int row = 0; row < height; ++row) {
    const auto source = coverage.begin() + static_cast<std::ptrdiff_t>(row) * width;
    std::copy_n(source, width, pixels_.begin() + static_cast<std::ptrdiff_t>(place.y + row) * side_ + place.x);
  }
  shelfX_ = place.x + width + kGap;
  shelfHeight_ = std::max(shelfHeight_, height);
  ++version_;
  return place;
}

}  // namespace ogl::text
