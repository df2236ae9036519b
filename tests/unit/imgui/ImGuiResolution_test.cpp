// ImGui's font on a view follows its form's resolution: a move to a screen of another
// resolution makes the renderer's font texture again, once, from an atlas at the new size, and
// a move back gives the texture of the first; a program's own fonts are left as it made them.
#include <gmock/gmock.h>
#include <imgui.h>

#include "OGLCam.h"
#include "OGLImGui.h"
#include "components/OGLViewFixture.h"
#include "recording_gl/RecordingGL.h"

namespace ogl::testing {
namespace {

class ImGuiResolutionTest : public OGLViewTest {
 protected:
  ImGuiResolutionTest() {
    view->SetCamera(new TOGLCamera(form));  // helpers draw in frames with a camera
    imgui.SetView(view);
  }
  ~ImGuiResolutionTest() override { imgui.SetView(nullptr); }

  // The font textures given while the form moves to a screen of `dpi` and paints.
  std::vector<std::string> TexturesAt(int dpi) {
    ClearLog();
    backend().ChangeResolutionBySystem(form->WindowHandle(), dpi, plat::TRect{0, 0, 640, 480});
    PaintPending();
    return Containing(log(), std::vector<std::string>{"glTexImage2D", "glDeleteTextures"});
  }

  TOGLImGui imgui;
};

TEST_F(ImGuiResolutionTest, AMoveToAnotherResolutionMakesTheFontTextureAgainAtItsSize) {
  PaintPending();
  const std::vector<std::string> first = Containing(log(), "glTexImage2D");
  ASSERT_EQ(first.size(), 1U);
  const int objects = plat::testing::LiveObjects();

  const std::vector<std::string> doubled = TexturesAt(192);
  ASSERT_EQ(doubled.size(), 2U) << ::testing::PrintToString(doubled);
  EXPECT_EQ(doubled[0], "glDeleteTextures(1)");
  EXPECT_NE(doubled[1], first[0]) << "the atlas of 96 dpi again";
  EXPECT_EQ(plat::testing::LiveObjects(), objects);
  EXPECT_EQ(ImGui::GetIO().FontGlobalScale, 1.0F) << "the new font magnified as well";
  EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0]->FontSize, 26.0F);

  EXPECT_THAT(Frame(), ::testing::Not(::testing::Contains(::testing::HasSubstr("glTexImage2D"))))
      << "a frame at the same resolution makes the texture again";
  EXPECT_EQ(TexturesAt(96), (std::vector<std::string>{"glDeleteTextures(1)", first[0]}));
}

TEST_F(ImGuiResolutionTest, AProgramsOwnFontsAreScaledAndNotReplaced) {
  ImGui::SetCurrentContext(imgui.Context());
  ImFontConfig config;
  config.SizePixels = 20.0F;
  const ImFont* own = ImGui::GetIO().Fonts->AddFontDefault(&config);
  PaintPending();
  EXPECT_TRUE(TexturesAt(192).empty());
  ImGui::SetCurrentContext(imgui.Context());
  EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0], own);
  EXPECT_EQ(ImGui::GetIO().FontGlobalScale, 2.0F);
}

}  // namespace
}  // namespace ogl::testing
