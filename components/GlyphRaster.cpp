// Rasterising with FreeType: one library and face per TGlyphFace, so that faces of different
// sizes never share FreeType's per-size state.
#include "GlyphRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace ogl::text {

struct TGlyphFace::Handles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  Handles() = default;
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  ~Handles() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

namespace {

// FreeType's 26.6 fixed point.
float FromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0F; }

}  // namespace

TGlyphFace::TGlyphFace(std::unique_ptr<Handles> handles, int pixelSize)
    : handles_(std::move(handles)), pixelSize_(pixelSize) {}

TGlyphFace::~TGlyphFace() = default;

std::unique_ptr<TGlyphFace> TGlyphFace::Open(const std::string& file, int pixelSize, std::string& error) {
  auto handles = std::make_unique<Handles>();
  if (FT_Init_FreeType(&handles->library) != 0) {
    error = "FreeType does not start";
    return nullptr;
  }
  if (FT_New_Face(handles->library, file.c_str(), 0, &handles->face) != 0) {
    error = "FreeType cannot open the font \"" + file + "\"";
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(handles->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    error = "the font \"" + file + "\" has no size of " + std::to_string(pixelSize) + " pixels";
    return nullptr;
  }
  return std::unique_ptr<TGlyphFace>(new TGlyphFace(std::move(handles), pixelSize));
}

GlyphImage TGlyphFace::Render(char32_t code) const {
  FT_Face face = handles_->face;
  GlyphImage image;
  if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return image;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  image.width = static_cast<int>(bitmap.width);
  image.height = static_cast<int>(bitmap.rows);
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.advance = FromFixed(slot->advance.x);
  image.coverage.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  // The pitch may pad the rows.
  for (int row = 0; row < image.height; ++row) {
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::copy_n(source, image.width, image.coverage.begin() + static_cast<std::ptrdiff_t>(row) * image.width);
  }
  return image;
}

float TGlyphFace::Kerning(char32_t left, char32_t right) const {
  FT_Face face = handles_->face;
  if (!FT_HAS_KERNING(face)) return 0.0F;
  FT_Vector kerning{};
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                     &kerning) != 0) {
    return 0.0F;
  }
  return FromFixed(kerning.x);
}

}  // namespace ogl::text
