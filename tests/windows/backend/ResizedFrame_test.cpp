// A view's frame right after the view grew, on the real Win32 backend under Wine: drawn
// before Wine has handed the resize on to the X server, it fills the drawable's old size
// only, and the backend asks for the view to be drawn again; a frame that fills the new size
// asks for nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>

#include "OGLCam.h"
#include "OGLView.h"
#include "RunLoop.h"
#include "platform/Backend.h"
#include "platform/Form.h"
// After the platform headers: <windows.h> makes the style names macros (with the same values).
#include <windows.h>

namespace win32check {
namespace {

// Green 200 in the 0x00BBGGRR layout (RGB is a macro of <windows.h> here).
constexpr auto kBackground = static_cast<plat::TColor>(0x00C800);

// The frame's top right corner is where a frame drawn into a smaller drawable has nothing.
bool ReachesTopRight(const plat::TRgbaImage& picture) {
  const auto corner = static_cast<std::size_t>(picture.Width - 1) * 4;
  return !picture.Empty() && picture.Pixels[corner] == 0 && picture.Pixels[corner + 1] == 200 &&
         picture.Pixels[corner + 2] == 0;
}

bool RedrawAsked(ogl::TOGLView& view) {
  return GetUpdateRect(reinterpret_cast<::HWND>(view.Handle()), nullptr, FALSE) != FALSE;
}

class ResizedFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::InstallBackend(plat::CreateSystemBackend());
    form_ = new plat::TForm(nullptr);
    form_->SetBounds(100, 100, 360, 300);
    view_ = new ogl::TOGLView(form_);
    view_->SetParent(form_);
    view_->SetBounds(8, 8, 200, 150);
    view_->SetBackgroundColor(kBackground);
    view_->SetCamera(new ogl::TOGLCamera(form_));
    form_->Show();
    ASSERT_TRUE(view_->HasRenderContext()) << view_->RenderContextError();
    RunLoopFor(std::chrono::milliseconds(500));
  }
  void TearDown() override {
    plat::Free(form_);
    plat::InstallBackend(nullptr);
  }

  // Grows the view and draws its frame at once, with the paint the resize asked for taken
  // back, so that only the backend's own request for a redraw is left to see.
  plat::TRgbaImage GrowAndCapture(bool letResizeOut) {
    view_->SetBounds(8, 8, 280, 200);
    if (letResizeOut) {
      // Wine sends its X requests when the thread waits for messages.
      MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
      Sleep(100);
      MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
    }
    ValidateRect(reinterpret_cast<::HWND>(view_->Handle()), nullptr);
    return view_->CaptureFrame();
  }

  plat::TForm* form_ = nullptr;
  ogl::TOGLView* view_ = nullptr;
};

TEST_F(ResizedFrame, AFrameDrawnIntoTheOldSizeIsDrawnAgain) {
  const plat::TRgbaImage frame = GrowAndCapture(false);
  ASSERT_FALSE(ReachesTopRight(frame)) << "the frame filled the new size at once: nothing here shows the lag";
  EXPECT_TRUE(RedrawAsked(*view_));
}

TEST_F(ResizedFrame, AFrameThatFillsTheNewSizeAsksForNothing) {
  const plat::TRgbaImage frame = GrowAndCapture(true);
  ASSERT_TRUE(ReachesTopRight(frame)) << "the resize had not reached the drawable";
  EXPECT_FALSE(RedrawAsked(*view_));
}

}  // namespace
}  // namespace win32check
