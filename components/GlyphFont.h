// A font at one pixel size as labels use it: its face, its atlas, and the glyphs already in the
// atlas, each rasterised the first time a text uses it. Fonts are shared by every label in the
// program: one per family and pixel size, kept until the program ends.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "GlyphAtlas.h"
#include "GlyphRaster.h"

namespace ogl::text {

// A glyph ready to draw: its box from the pen on the baseline (x rightwards, y downwards, in
// pixels), its place in the atlas, and its advance.
struct AtlasGlyph {
  int left = 0;
  int top = 0;  // of its top row, above the baseline
  int width = 0;
  int height = 0;
  AtlasPlace place;
  float advance = 0.0F;
};

class TGlyphFont {
 public:
  // The shared font of `family` at `pixelSize`; nullptr, with the reason in `error`, when no
  // font is found or none opens.
  static TGlyphFont* Find(const std::string& family, int pixelSize, std::string& error);

  explicit TGlyphFont(std::unique_ptr<TGlyphFace> face);

  // The glyph of `code`, added to the atlas at its first use; one that no longer fits there
  // keeps its advance and draws nothing.
  const AtlasGlyph& Glyph(char32_t code);
  [[nodiscard]] float Kerning(char32_t left, char32_t right) const { return face_->Kerning(left, right); }
  [[nodiscard]] const TGlyphAtlas& Atlas() const { return atlas_; }
  [[nodiscard]] int PixelSize() const { return face_->PixelSize(); }

 private:
  std::unique_ptr<TGlyphFace> face_;
  TGlyphAtlas atlas_;
  std::unordered_map<char32_t, AtlasGlyph> glyphs_;
};

}  // namespace ogl::text
