// The atlas of ImGui's text at a resolution: its own font at 96 dpi, an outline font
// rasterised at the device size elsewhere.
#include "ImGuiFont.h"

#include <imgui.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace ogl::imgui {

namespace {

// ImGui's own font at `scale`; at 1 exactly the one ImGui adds when it is given none.
void AddOwnFont(ImFontAtlas& atlas, float scale) {
  if (scale == 1.0F) {
    atlas.AddFontDefault();
    return;
  }
  // As ImGui sets up its own font: no oversampling, glyphs on whole pixels.
  ImFontConfig config;
  config.OversampleH = 1;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  config.SizePixels = kDesignFontPixels * scale;
  atlas.AddFontDefault(&config);
}

// ImGui asserts on a font that stb_truetype cannot open (a bitmap font, a file of something
// else): such a file is refused before ImGui sees it.
bool Rasterisable(const std::vector<char>& bytes) {
  constexpr std::size_t kSmallestFont = 12;  // a TrueType header and no table
  if (bytes.size() < kSmallestFont) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  stbtt_fontinfo info;
  return offset >= 0 && stbtt_InitFont(&info, data, offset) != 0;
}

// The file's bytes go in a block of ImGui's, which the atlas frees; false when it cannot be read or
// rasterised.
bool AddFontFile(ImFontAtlas& atlas, const std::string& fontFile, float pixels) {
  std::ifstream file(fontFile, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!Rasterisable(bytes)) return false;
  void* data = IM_ALLOC(bytes.size());
  std::copy(bytes.begin(), bytes.end(), static_cast<char*>(data));
  atlas.AddFontFromMemoryTTF(data, static_cast<int>(bytes.size()), pixels);
  return true;
}

}  // namespace

void BuildFontAtlas(ImFontAtlas& atlas, float scale, const std::string& fontFile) {
  atlas.Clear();
  if (scale != 1.0F && !fontFile.empty() && AddFontFile(atlas, fontFile, kDesignFontPixels * scale) && atlas.Build())
    return;
  atlas.Clear();
  AddOwnFont(atlas, scale);
  atlas.Build();
}

}  // namespace ogl::imgui
