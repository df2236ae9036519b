// Sizes beyond what the system can hold, on the real X11 backend and Mesa: a window asked for
// 100,000 pixels gets what X holds (65,535) and the program's idea of its size is that, not
// the number X would have wrapped; a view of 32,767 by 32,767 pixels, past Mesa's largest
// frame, gets no context and says why instead of crashing in the buffer swap, and draws again
// once it fits.
#include <gtest/gtest.h>

#include <chrono>

#include "OGLCam.h"
#include "OGLView.h"
#include "XProbe.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace reliability {
namespace {

class SizeBounds : public ::testing::Test {
 protected:
  SizeBounds() {
    plat::InstallBackend(plat::CreateSystemBackend());
    application_ = new plat::TApplication();
    form_ = new plat::TForm(application_);
    form_->SetBounds(100, 100, 435, 300);
    view_ = new ogl::TOGLView(form_);
    view_->SetParent(form_);
    view_->SetCamera(new ogl::TOGLCamera(form_));
  }
  ~SizeBounds() override {
    plat::Free(application_);
    plat::InstallBackend(nullptr);
  }

  // Runs the loop for `duration`, a heartbeat timer keeping it from sleeping longer.
  void Run(std::chrono::milliseconds duration) {
    plat::TTimer heartbeat(nullptr);
    heartbeat.SetInterval(10);
    heartbeat.SetOnTimer(plat::TNotifyEvent::Bind<&SizeBounds::Beat>(this));
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) plat::CurrentBackend().ProcessNextMessage();
  }
  void Beat(plat::TObject* /*sender*/) { view_->Redraw(); }

  xprobe::Connection probe_;
  plat::TApplication* application_;
  plat::TForm* form_;
  ogl::TOGLView* view_;
};

TEST_F(SizeBounds, AWindowTooLargeForXIsAsLargeAsXHoldsItAndSaysSo) {
  view_->SetBounds(8, 8, 297, 249);
  form_->Show();
  Run(std::chrono::milliseconds(100));
  view_->SetBounds(8, 8, 100000, 65536);
  Run(std::chrono::milliseconds(100));
  const xprobe::Geometry held = xprobe::GeometryInParent(probe_.display(), view_->WindowHandle());
  EXPECT_EQ(held.width, 65535);
  EXPECT_EQ(held.height, 65535);
  EXPECT_EQ(view_->Width(), held.width);
  EXPECT_EQ(view_->Height(), held.height);
  EXPECT_EQ(view_->ClientWidth(), held.width);
}

TEST_F(SizeBounds, AViewPastTheLargestFrameHasNoContextAndDrawsAgainWhenItFits) {
  view_->SetBounds(8, 8, 32767, 32767);
  form_->Show();
  Run(std::chrono::milliseconds(300));
  EXPECT_FALSE(view_->HasRenderContext());
  EXPECT_NE(view_->RenderContextError().find("exceed the largest OpenGL frame"), std::string::npos)
      << view_->RenderContextError();
  view_->SetBounds(8, 8, 297, 249);
  Run(std::chrono::milliseconds(300));
  EXPECT_TRUE(view_->HasRenderContext()) << view_->RenderContextError();
  view_->SetBounds(8, 8, 20000, 20000);
  Run(std::chrono::milliseconds(300));
  EXPECT_FALSE(view_->HasRenderContext());
}

}  // namespace
}  // namespace reliability
