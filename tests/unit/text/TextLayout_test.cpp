// Laying out text in a real font that fontconfig finds (DejaVu Sans, as Debian installs with
// fontconfig): the pen moves by each glyph's advance and the font's kerning, glyphs sit on whole
// pixels from it, spaces take room but draw nothing, and glyphs are rasterised at the pixel size
// asked for, not scaled from another.
#include "TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "FontLookup.h"
#include "GlyphFont.h"
#include "TextUtf8.h"

namespace ogl::text {
namespace {

TGlyphFont& Font(int pixelSize) {
  std::string error;
  TGlyphFont* font = TGlyphFont::Find("DejaVu Sans", pixelSize, error);
  if (font == nullptr) throw std::runtime_error(error);
  return *font;
}

TEST(TextLayout, FontconfigFindsAFontFileForAFamily) {
  const std::string file = FontFileFor("DejaVu Sans");
  EXPECT_NE(file.find("DejaVuSans"), std::string::npos) << file;
  EXPECT_FALSE(FontFileFor("No Such Family At All").empty()) << "fontconfig's nearest match";
}

TEST(TextLayout, ThePenMovesByEachAdvanceAndTheFontsKerning) {
  TGlyphFont& font = Font(32);
  const struct {
    std::u32string text;
    bool kerned;  // the font sets the second letter closer to the first
  } cases[] = {{U"AV", true}, {U"To", true}, {U"HH", false}, {U"HI", false}};
  for (const auto& c : cases) {
    const std::vector<float> pens = PenPositions(font, c.text);
    ASSERT_EQ(pens.size(), 3U);
    const float first = font.Glyph(c.text[0]).advance;
    const float second = font.Glyph(c.text[1]).advance;
    EXPECT_GT(first, 0.0F);
    EXPECT_FLOAT_EQ(pens[1], first + font.Kerning(c.text[0], c.text[1]));
    EXPECT_FLOAT_EQ(pens[2], pens[1] + second);
    if (c.kerned) {
      EXPECT_LT(pens[1], first) << "no kerning between the two";
    } else {
      EXPECT_FLOAT_EQ(pens[1], first);
    }
  }
}

TEST(TextLayout, GlyphsSitOnWholePixelsFromThePenAndSpacesDrawNothing) {
  TGlyphFont& font = Font(16);
  const AtlasGlyph& h = font.Glyph(U'H');
  const float space = font.Glyph(U' ').advance;
  const std::vector<GlyphQuad> quads = LayOut(font, CodePoints("H H"));
  ASSERT_EQ(quads.size(), 2U);
  EXPECT_EQ(quads[0].x, h.left);
  EXPECT_EQ(quads[0].y, -h.top) << "its top row above the baseline";
  EXPECT_EQ(quads[0].height, h.height);
  EXPECT_EQ(quads[1].x, static_cast<int>(std::lround(h.advance + space)) + h.left);
  EXPECT_EQ(quads[1].place.x, quads[0].place.x) << "one glyph in the atlas for both";
}

TEST(TextLayout, IllFormedTextDrawsTheReplacementCharacter) {
  TGlyphFont& font = Font(16);
  const std::vector<GlyphQuad> quads = LayOut(font, CodePoints("a\xFF"));
  ASSERT_EQ(quads.size(), 2U);
  EXPECT_GT(quads[1].width, 0);
  EXPECT_EQ(quads[1].place.x, font.Glyph(U'\uFFFD').place.x);
}

// A 12-point text is 16 pixels at 96 dpi and 32 at 192: the larger glyph is rasterised from the
// outline at its size, about twice as tall (the hinting rounds each to whole pixels).
TEST(TextLayout, GlyphsAreRasterisedAtThePixelSizeAskedFor) {
  const AtlasGlyph& small = Font(16).Glyph(U'H');
  const AtlasGlyph& large = Font(32).Glyph(U'H');
  EXPECT_EQ(Font(32).PixelSize(), 32);
  EXPECT_NEAR(large.height, 2 * small.height, 1);
  EXPECT_NEAR(large.advance, 2 * small.advance, 1.0F);
  EXPECT_NE(&Font(16), &Font(32)) << "an atlas for each size";
  EXPECT_EQ(&Font(16), &Font(16)) << "one font for each size";
}

}  // namespace
}  // namespace ogl::text
