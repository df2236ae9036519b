// The view's frame capture on the testing backend with the recording OpenGL, whose
// glReadPixels gives the clear colour: a whole frame drawn at once and read back before its
// swap, the client size, nothing without a context, and the PNG file.
#include <gtest/gtest.h>

#include <filesystem>

#include "OGLCam.h"
#include "OGLViewFixture.h"
#include "platform/Exceptions.h"
#include "platform/PngFile.h"

namespace ogl::testing {
namespace {

// Paints one frame with a camera bound and a green background before each capture test, so the
// context exists and the expected pixel colour is known. The tests then ask for a picture, check
// its pixels, and take the positions of calls in the backend's log as proof of their order. A
// second fixture leaves the view unshown, so that context creation can be made to fail first.
class OGLViewCaptureTest : public OGLViewTest {
 protected:
  OGLViewCaptureTest() : camera(new TOGLCamera(form)) {
    view->SetCamera(camera);
    view->SetBackgroundColor(plat::clGreen);
    ShowView();
  }

  TOGLCamera* camera;
};

// A call that is missing gives calls.size(), which the assertion on the swap relies on to tell
// absence from a real position.
std::ptrdiff_t Position(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) - calls.begin();
}

TEST_F(OGLViewCaptureTest, ItDrawsAWholeFrameAndReadsItBackJustBeforeTheSwap) {
  const plat::TRgbaImage picture = view->CaptureFrame();
  ASSERT_EQ(picture.Width, 297);
  ASSERT_EQ(picture.Height, 249);
  // The last column and row are 296 and 248, one below the size of 297 by 249, so the four corners
  // are tested.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{296, 0}, std::pair{0, 248}, std::pair{296, 248}}) {
    EXPECT_EQ(picture.At(x, y), (plat::TRgba{0, 128, 0, 255})) << x << ", " << y;
  }
  const auto& calls = log();
  const auto clear = Position(calls, "glClear(GL_COLOR_BUFFER_BIT)");
  const auto read = Position(calls, "glReadPixels(0, 0, 297, 249, GL_RGBA, GL_UNSIGNED_BYTE)");
  const auto swap = Position(calls, "SwapBuffers(1002)");
  ASSERT_LT(swap, static_cast<std::ptrdiff_t>(calls.size()));
  EXPECT_LT(clear, read);
  EXPECT_EQ(read + 2, swap) << "only the pack alignment is put back in between";
  EXPECT_EQ(calls[static_cast<std::size_t>(read + 1)], "glPixelStorei(GL_PACK_ALIGNMENT, 4)");
}

TEST_F(OGLViewCaptureTest, AnOrdinaryPaintReadsNothingBack) {
  Frame();
  EXPECT_EQ(
      std::count_if(log().begin(), log().end(), [](const std::string& c) { return c.starts_with("glReadPixels"); }), 0);
}

TEST_F(OGLViewCaptureTest, SavingWritesThePictureAsPNG) {
  const auto path = (std::filesystem::temp_directory_path() / "ogl-capture-test.png").string();
  view->SaveFrameToFile(path);
  const plat::TRgbaImage read = plat::LoadPngFile(path);
  std::filesystem::remove(path);
  EXPECT_EQ(read, view->CaptureFrame());
}

class OGLViewWithoutContextTest : public OGLViewTest {};

TEST_F(OGLViewWithoutContextTest, WithoutAContextThereIsNoPictureAndSavingRaises) {
  // Set before the first paint, since the context is made together with the window.
  backend().Fail().createContext = true;
  PaintPending();
  ASSERT_FALSE(view->HasRenderContext());
  ClearLog();
  EXPECT_TRUE(view->CaptureFrame().Empty());
  EXPECT_TRUE(log().empty());
  EXPECT_THROW(view->SaveFrameToFile("never-written.png"), plat::Exception);
  EXPECT_FALSE(std::filesystem::exists("never-written.png"));
}

}  // namespace
}  // namespace ogl::testing
