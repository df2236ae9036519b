// The glyph atlas's packing: glyphs in shelves with a pixel between neighbours and around the
// edge, a new shelf below the tallest glyph of the last, their pixels where it says, nothing
// placed once it is full, and a version that counts what changed.
#include "GlyphAtlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ogl::text {
namespace {

std::vector<std::uint8_t> Filled(int width, int height, std::uint8_t value) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, value);
}

struct Box {
  int x, y, width, height;
};

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlyphAtlas, PacksGlyphsInShelvesWithAGapAndCopiesTheirPixels) {
  TGlyphAtlas atlas(32);
  const struct {
    int width, height;
    int x, y;
  } cases[] = {
      {10, 6, 1, 1},   // the first shelf
      {10, 9, 12, 1},  // beside it, after a gap of one pixel
      {8, 4, 23, 1},   // up to the gap at the edge
      {5, 5, 1, 11},   // a new shelf below the tallest, 9 high
  };
  std::vector<Box> placed;
  std::uint8_t value = 1;
  for (const auto& c : cases) {
    const auto place = atlas.Add(c.width, c.height, Filled(c.width, c.height, value));
    ASSERT_TRUE(place.has_value()) << c.width << " x " << c.height;
    EXPECT_EQ(place->x, c.x);
    EXPECT_EQ(place->y, c.y);
    const Box box{place->x, place->y, c.width, c.height};
    for (const Box& other : placed) EXPECT_FALSE(Overlap(box, other));
    placed.push_back(box);
    // Its corners hold its pixels; the pixel after its last column is another's or empty.
    const auto& pixels = atlas.Pixels();
    EXPECT_EQ(pixels[static_cast<std::size_t>(box.y) * 32 + box.x], value);
    EXPECT_EQ(pixels[static_cast<std::size_t>(box.y + box.height - 1) * 32 + box.x + box.width - 1], value);
    EXPECT_EQ(pixels[static_cast<std::size_t>(box.y) * 32 + box.x + box.width], 0);
    ++value;
  }
  EXPECT_EQ(atlas.Version(), 4U);
}

TEST(GlyphAtlas, PlacesNothingOnceFullAndTakesNoRoomForAnEmptyGlyph) {
  TGlyphAtlas atlas(16);
  EXPECT_FALSE(atlas.Add(15, 2, Filled(15, 2, 1)).has_value()) << "wider than the atlas less its gaps";
  ASSERT_TRUE(atlas.Add(14, 9, Filled(14, 9, 1)).has_value());
  EXPECT_FALSE(atlas.Add(4, 5, Filled(4, 5, 1)).has_value()) << "no room below the first shelf";
  const auto below = atlas.Add(4, 4, Filled(4, 4, 1));
  ASSERT_TRUE(below.has_value()) << "just room below it";
  EXPECT_EQ(below->y, 11);
  const unsigned version = atlas.Version();
  const auto space = atlas.Add(0, 0, {});
  ASSERT_TRUE(space.has_value());
  EXPECT_EQ(space->x, 0);
  EXPECT_EQ(atlas.Version(), version) << "nothing to upload for a space";
}

}  // namespace
}  // namespace ogl::text
