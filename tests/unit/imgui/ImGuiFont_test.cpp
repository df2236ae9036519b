// ImGui's atlas at a resolution: exactly ImGui's own at 96 dpi, also after another resolution;
// an outline font at the device size above it; ImGui's own font at that size where the file
// is missing or no font.
#include "ImGuiFont.h"

#include <gmock/gmock.h>
#include <imgui.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "FontLookup.h"

namespace {

using ogl::imgui::BuildFontAtlas;

std::vector<unsigned char> AlphaOf(ImFontAtlas& atlas) {
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  return {pixels, pixels + static_cast<std::ptrdiff_t>(width) * height};
}

float AdvanceOf(const ImFontAtlas& atlas, ImWchar character) { return atlas.Fonts[0]->FindGlyph(character)->AdvanceX; }

std::string SansFile() { return ogl::text::FontFileFor("Sans"); }

TEST(ImGuiFontAtlas, At96DpiIsImGuisOwnPixelForPixelAlsoAfterAnotherResolution) {
  ImFontAtlas own;  // what ImGui builds when it is given no font
  ImFontAtlas atlas;
  BuildFontAtlas(atlas, 2.0F, SansFile());
  BuildFontAtlas(atlas, 1.0F, SansFile());
  ASSERT_EQ(atlas.Fonts.Size, 1);
  EXPECT_EQ(atlas.Fonts[0]->FontSize, 13.0F);
  EXPECT_EQ(AlphaOf(atlas), AlphaOf(own));
}

TEST(ImGuiFontAtlas, AboveIsAnOutlineFontRasterisedAtTheDeviceSize) {
  const std::string file = SansFile();
  if (file.empty()) GTEST_SKIP() << "fontconfig knows no font";
  for (const float scale : {2.0F, 1.25F}) {
    SCOPED_TRACE(scale);
    ImFontAtlas atlas;
    BuildFontAtlas(atlas, scale, file);
    ASSERT_EQ(atlas.Fonts.Size, 1);
    EXPECT_EQ(atlas.Fonts[0]->FontSize, 13.0F * scale);
    // ImGui's own font has one advance for every letter, and no coverage between none and full.
    EXPECT_LT(AdvanceOf(atlas, 'i'), AdvanceOf(atlas, 'W'));
    const std::vector<unsigned char> alpha = AlphaOf(atlas);
    const std::set<unsigned char> levels(alpha.begin(), alpha.end());
    EXPECT_GT(levels.size(), 16U) << "edges not smoothed";
  }
}

TEST(ImGuiFontAtlas, WithoutAUsableFileIsImGuisOwnFontAtTheDeviceSize) {
  const std::string notAFont = testing::TempDir() + "not-a-font.ttf";
  std::ofstream(notAFont) << std::string(64, 'x');  // longer than a font header
  for (const std::string& file : {std::string(), notAFont, notAFont + ".missing"}) {
    SCOPED_TRACE(file);
    ImFontAtlas atlas;
    BuildFontAtlas(atlas, 2.0F, file);
    ASSERT_EQ(atlas.Fonts.Size, 1);
    EXPECT_TRUE(atlas.IsBuilt());
    EXPECT_EQ(atlas.Fonts[0]->FontSize, 26.0F);
    EXPECT_EQ(AdvanceOf(atlas, 'i'), AdvanceOf(atlas, 'W'));
  }
}

}  // namespace
