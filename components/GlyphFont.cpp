// The program's fonts, each found once through fontconfig and opened once through FreeType.
#include "GlyphFont.h"

#include <map>
#include <utility>

#include "FontLookup.h"

namespace ogl::text {

namespace {

// Room for the glyphs of a few scripts at large sizes; a texture of this side is within every
// OpenGL's minimum (64 in 1.1, 1024 from 3.0) on the hardware that runs desktop GL today.
int AtlasSideFor(int pixelSize) { return pixelSize <= 48 ? 512 : 1024; }

}  // namespace

TGlyphFont* TGlyphFont::Find(const std::string& family, int pixelSize, std::string& error) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<TGlyphFont>> fonts;
  const auto key = std::make_pair(family, pixelSize);
  if (const auto found = fonts.find(key); found != fonts.end()) return found->second.get();
  const std::string file = FontFileFor(family);
  if (file.empty()) {
    error = "fontconfig finds no font for \"" + family + "\"";
    return nullptr;
  }
  std::unique_ptr<TGlyphFace> face = TGlyphFace::Open(file, pixelSize, error);
  if (face == nullptr) return nullptr;
  return fonts.emplace(key, std::make_unique<TGlyphFont>(std::move(face))).first->second.get();
}

TGlyphFont::TGlyphFont(std::unique_ptr<TGlyphFace> face)
    : face_(std::move(face)), atlas_(AtlasSideFor(face_->PixelSize())) {}

const AtlasGlyph& TGlyphFont::Glyph(char32_t code) {
  if (const auto found = glyphs_.find(code); found != glyphs_.end()) return found->second;
  const GlyphImage image = face_->Render(code);
  AtlasGlyph glyph{.left = image.left,
                   .top = image.top,
                   .width = image.width,
                   .height = image.height,
                   .place = {},
                   .advance = image.advance};
  if (const std::optional<AtlasPlace> place = atlas_.Add(image.width, image.height, image.coverage)) {
    glyph.place = *place;
  } else {
    glyph.width = 0;
    glyph.height = 0;
  }
  return glyphs_.emplace(code, glyph).first->second;
}

}  // namespace ogl::text
