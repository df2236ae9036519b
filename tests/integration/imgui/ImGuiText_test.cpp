// Dear ImGui's text on Mesa, in a fixed-function and a core-profile view: at 96 dpi ImGui's own
// 13-pixel font, each glyph pixel covered; when the form moves to 192 dpi the renderer's font is
// rasterised again at 26 pixels, sharp (TextInk.h): neither the 13-pixel font smeared nor each
// of its pixels drawn as four; and back at 96 the first picture again, pixel for pixel.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "OGLImGui.h"
#include "TextInk.h"

namespace capturetest {
namespace {

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// One line of text in a window without decoration, and where ImGui put the line.
class ImGuiTextTest : public CaptureTest {
 protected:
  ImGuiTextTest() {
    imgui.SetOnFrame([this](ogl::TOGLImGui& /*imgui*/) {
      ImGui::SetNextWindowPos(ImVec2(4.0F, 4.0F));
      ImGui::Begin("Text", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
      ImGui::TextUnformatted("Axes Fog");
      const ImVec2 min = ImGui::GetItemRectMin();
      const ImVec2 max = ImGui::GetItemRectMax();
      text = {static_cast<int>(min.x) - 1, static_cast<int>(min.y) - 1, static_cast<int>(max.x) + 1,
              static_cast<int>(max.y) + 1};
      ImGui::End();
    });
    imgui.SetView(view);
  }
  ~ImGuiTextTest() override { imgui.SetView(nullptr); }

  // The picture once ImGui has laid its window out, at the form's resolution `dpi`.
  plat::TRgbaImage PictureAt(int dpi) {
    form->SetPixelsPerInch(dpi);
    constexpr int kSettled = 3;  // ImGui places a window it has not measured in its next frames
    for (int frame = 1; frame < kSettled; ++frame) static_cast<void>(view->CaptureFrame());
    return view->CaptureFrame();
  }

  [[nodiscard]] textink::TextInk InkOfText(const plat::TRgbaImage& picture) const {
    std::vector<int> levels;
    for (int y = text.top; y < text.bottom; ++y) {
      for (int x = text.left; x < text.right; ++x) {
        const plat::TRgba pixel = picture.At(x, y);
        levels.push_back((pixel.Red + pixel.Green + pixel.Blue) / 3);
      }
    }
    return {levels, text.right - text.left};
  }

  void CheckTextAtBothResolutions() {
    ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
    const plat::TRgbaImage first = PictureAt(96);
    const textink::TextInk own = InkOfText(first);
    ASSERT_GT(own.Touched(), 60) << "no text";
    EXPECT_GT(own.Covered(), own.Touched() * 9 / 10) << "not ImGui's own font at its size";
    EXPECT_EQ(text.bottom - text.top, 13 + 2);

    const textink::TextInk sharp = InkOfText(PictureAt(192));
    const std::string figures = std::to_string(sharp.Covered()) + " covered and " + std::to_string(sharp.Touched()) +
                                " touched pixels, " + std::to_string(sharp.MixedBlocks()) + " mixed blocks";
    EXPECT_EQ(text.bottom - text.top, 26 + 2);
    ASSERT_GT(sharp.Touched(), own.Touched() * 2) << figures;
    EXPECT_GT(sharp.Covered(), sharp.Touched() / 4) << "the 96-dpi font smeared: " << figures;
    EXPECT_GT(sharp.MixedBlocks(), sharp.Touched() / 8) << "the 96-dpi font's pixels drawn as blocks: " << figures;

    EXPECT_TRUE(PictureAt(96) == first) << "back at 96 dpi, another picture";
  }

  ogl::TOGLImGui imgui;
  Box text;
};

TEST_P(ImGuiTextTest, IsImGuisOwnFontAt96DpiAndRasterisedAtTheDeviceSizeAt192) { CheckTextAtBothResolutions(); }

TEST_P(ImGuiTextTest, IsImGuisOwnFontAt96DpiAndRasterisedAtTheDeviceSizeAt192InACoreProfile) {
  view->SetContextMajor(3);
  view->SetContextMinor(2);
  view->SetContextProfile(ogl::cpCore);
  CheckTextAtBothResolutions();
  EXPECT_EQ(view->ActualFormat().ContextProfile, ogl::cpCore);
}

INSTANTIATE_TEST_SUITE_P(Headless, ImGuiTextTest, ::testing::Values("headless"));

}  // namespace
}  // namespace capturetest
