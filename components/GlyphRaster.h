// Glyphs of one font file at one pixel size, rasterised by FreeType into coverage bitmaps, with
// the font's advances and kerning in the same pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ogl::text {

// One glyph as FreeType rendered it: its coverage (one byte a pixel, rows top first), where it
// lies from the pen on the baseline (left: rightwards; top: upwards to its top row), and how far
// it moves the pen.
struct GlyphImage {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  float advance = 0.0F;
  std::vector<std::uint8_t> coverage;
};

// A font face at a pixel size: the em square `pixelSize` device pixels high.
class TGlyphFace {
 public:
  // Nullptr, with FreeType's reason in `error`, when the file does not open as a font.
  static std::unique_ptr<TGlyphFace> Open(const std::string& file, int pixelSize, std::string& error);
  ~TGlyphFace();
  TGlyphFace(const TGlyphFace&) = delete;
  TGlyphFace& operator=(const TGlyphFace&) = delete;

  // The glyph of `code`, the font's missing-glyph box where it has none.
  [[nodiscard]] GlyphImage Render(char32_t code) const;
  // The kerning between two neighbours, in pixels (0 for a font without kerning).
  [[nodiscard]] float Kerning(char32_t left, char32_t right) const;
  [[nodiscard]] int PixelSize() const { return pixelSize_; }

 private:
  struct Handles;
  TGlyphFace(std::unique_ptr<Handles> handles, int pixelSize);

  std::unique_ptr<Handles> handles_;
  int pixelSize_;
};

}  // namespace ogl::text
