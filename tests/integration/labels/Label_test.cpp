// Labels on Mesa: a label's glyph pixels lie where the font puts them from the label's point,
// within a pixel, for a client point and for a world point where the camera projects it, in a
// fixed-function and in a core-profile view; on a 192-dpi screen the glyphs are rasterised at
// twice the pixel size, not scaled up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "CaptureFixture.h"
#include "GlyphFont.h"
#include "OGLLabel.h"
#include "ScreenPoints.h"
#include "XProbe.h"
#include "XftDpiEnvironment.h"
#include "platform/Backend.h"
#include "platform/OpenGL.h"

namespace capturetest {
namespace {

using ::testing::Values;

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;  // past the last column
  int bottom = 0;
};

// A white "H" in DejaVu Sans on black, seen from (0, 8, 8) down 45 degrees onto the origin.
class LabelTest : public CaptureTest {
 protected:
  LabelTest() : label(new ogl::TOGLLabel(form)) {
    view->SetBackgroundColor(plat::clBlack);
    camera->Position()->Set(0.0F, 8.0F, 8.0F);
    camera->Rotation()->Set(45.0F, 0.0F, 0.0F);
    camera->SetViewNear(0.5F);
    camera->SetViewFar(100.0F);
    label->SetFontName("DejaVu Sans");
    label->SetText("H");
    label->SetView(view);
  }

  void UseCoreProfile() {
    view->SetContextMajor(3);
    view->SetContextMinor(2);
    view->SetContextProfile(ogl::cpCore);
  }

  // The client pixel nearest to where the view's camera puts a world point.
  [[nodiscard]] std::array<int, 2> Project(float x, float y, float z) const {
    const Pixel at = capturetest::Project(*view, x, y, z);
    return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
  }

  // The box of the pixels the text lit.
  static std::optional<Box> LitBox(const plat::TRgbaImage& picture) {
    std::optional<Box> box;
    for (int y = 0; y < picture.Height; ++y) {
      for (int x = 0; x < picture.Width; ++x) {
        if (picture.At(x, y).Red == 0) continue;
        if (!box) box = Box{x, y, x + 1, y + 1};
        box = Box{std::min(box->left, x), std::min(box->top, y), std::max(box->right, x + 1),
                  std::max(box->bottom, y + 1)};
      }
    }
    return box;
  }

  [[nodiscard]] const ogl::text::AtlasGlyph& GlyphH(int pixelSize) const {
    std::string error;
    ogl::text::TGlyphFont* font = ogl::text::TGlyphFont::Find(label->FontName(), pixelSize, error);
    if (font == nullptr) throw std::runtime_error(error);
    return font->Glyph(U'H');
  }

  // The H's pixels: from the point on the baseline, right by its bearing and up by its top.
  void ExpectTheGlyphAt(std::array<int, 2> point) {
    ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
    const std::optional<Box> lit = LitBox(view->CaptureFrame());
    ASSERT_TRUE(lit.has_value()) << "no text drawn";
    const ogl::text::AtlasGlyph& h = GlyphH(label->PixelSize());
    EXPECT_NEAR(lit->left, point[0] + h.left, 1);
    EXPECT_NEAR(lit->top, point[1] - h.top, 1);
    EXPECT_NEAR(lit->right - lit->left, h.width, 1);
    EXPECT_NEAR(lit->bottom - lit->top, h.height, 1);
  }

  ogl::TOGLLabel* label;
};

TEST_P(LabelTest, TheGlyphLiesAtItsClientPoint) {
  label->SetX(30.0F);
  label->SetY(60.0F);
  ExpectTheGlyphAt({30, 60});
}

TEST_P(LabelTest, TheGlyphLiesWhereTheCameraProjectsItsWorldPoint) {
  label->SetPlacement(ogl::lpWorld);
  label->SetX(1.5F);
  label->SetZ(-2.0F);
  ExpectTheGlyphAt(Project(1.5F, 0.0F, -2.0F));
}

TEST_P(LabelTest, TheGlyphLiesWhereTheCameraProjectsItsWorldPointInACoreProfile) {
  UseCoreProfile();
  label->SetPlacement(ogl::lpWorld);
  label->SetX(-2.0F);
  label->SetZ(1.0F);
  ExpectTheGlyphAt(Project(-2.0F, 0.0F, 1.0F));
  EXPECT_EQ(view->ActualFormat().ContextProfile, ogl::cpCore);
}

TEST_P(LabelTest, TheSceneLiesUnderTheTextAndTheTextsColourIsItsOwn) {
  label->SetX(30.0F);
  label->SetY(60.0F);
  label->SetColor(plat::clRed);
  scene = [] {
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  ASSERT_TRUE(ShowAndPaint()) << view->RenderContextError();
  const plat::TRgbaImage picture = view->CaptureFrame();
  const ogl::text::AtlasGlyph& h = GlyphH(label->PixelSize());
  // The middle of the H's left stem, and a pixel left of the glyph.
  EXPECT_EQ(picture.At(30 + h.left + 1, 60 - h.top / 2), (plat::TRgba{255, 0, 0, 255}));
  EXPECT_EQ(picture.At(30 + h.left - 2, 60 - h.top / 2), (plat::TRgba{0, 0, 255, 255}));
}

// Only on a server whose Xft.dpi is 192 (the test command sets it before the tests).
TEST_P(LabelTest, OnA192DpiScreenTheGlyphsAreRasterisedAtTwiceThePixelSize) {
  if (plat::CurrentBackend().ScreenResolution() != 192) GTEST_SKIP() << "the screen is not at 192 dpi";
  label->SetX(30.0F);
  label->SetY(80.0F);
  EXPECT_EQ(label->PixelSize(), 32) << "12 points at 192 dpi";
  ExpectTheGlyphAt({30, 80});
  EXPECT_NEAR(GlyphH(32).height, 2 * GlyphH(16).height, 1);
}

INSTANTIATE_TEST_SUITE_P(Headless, LabelTest, Values("headless"));
INSTANTIATE_TEST_SUITE_P(X11, LabelTest, Values("x11"));

// The server at the resolution that the 192-dpi entry gives, before any test opens it.
const ::testing::Environment* const kXftDpi = ::testing::AddGlobalTestEnvironment(new xprobe::XftDpiEnvironment);

}  // namespace
}  // namespace capturetest
