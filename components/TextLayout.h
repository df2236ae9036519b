// Laying out a line of text: each glyph's box in pixels from the pen's start on the baseline,
// with the font's advances and kerning, the pen kept on whole pixels so that glyphs stay sharp.
#pragma once

#include <string_view>
#include <vector>

#include "GlyphFont.h"

namespace ogl::text {

// A glyph's box (x rightwards, y downwards from the baseline) and its place in the atlas.
struct GlyphQuad {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  AtlasPlace place;
};

// The glyphs of `codes` in `font`, those with no pixels (spaces) left out; the glyphs are added
// to the font's atlas on their first use.
[[nodiscard]] std::vector<GlyphQuad> LayOut(TGlyphFont& font, std::u32string_view codes);

// Where each glyph's pen stands, from 0: one more entry than `codes`, the last the line's width.
[[nodiscard]] std::vector<float> PenPositions(TGlyphFont& font, std::u32string_view codes);

}  // namespace ogl::text
