// Advances and kerning summed in fractions, each glyph placed on the whole pixel nearest its
// pen, so that a glyph's pixels meet the screen's as FreeType drew them.
#include "TextLayout.h"

#include <cmath>

namespace ogl::text {

std::vector<float> PenPositions(TGlyphFont& font, std::u32string_view codes) {
  std::vector<float> pens;
  pens.reserve(codes.size() + 1);
  float pen = 0.0F;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) pen += font.Kerning(codes[i - 1], codes[i]);
    pens.push_back(pen);
    pen += font.Glyph(codes[i]).advance;
  }
  pens.push_back(pen);
  return pens;
}

std::vector<GlyphQuad> LayOut(TGlyphFont& font, std::u32string_view codes) {
  const std::vector<float> pens = PenPositions(font, codes);
  std::vector<GlyphQuad> quads;
  quads.reserve(codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const AtlasGlyph& glyph = font.Glyph(codes[i]);
    if (glyph.width == 0 || glyph.height == 0) continue;
    quads.push_back({.x = static_cast<int>(std::lround(pens[i])) + glyph.left,
                     .y = -glyph.top,
                     .width = glyph.width,
                     .height = glyph.height,
                     .place = glyph.place});
  }
  return quads;
}

}  // namespace ogl::text
