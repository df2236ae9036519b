// The view and its size: with a context it leaves the erase out (its frame covers every
// pixel), without one the base fills the background; an alClient view follows its form and
// its next frame has the new viewport; a view larger than the largest OpenGL frame gives
// its context up with a readable message, and takes a new one when it fits again.
#include <gtest/gtest.h>

#include "OGLViewFixture.h"

namespace ogl::testing {
namespace {

using OGLViewSizeTest = OGLViewTest;

TEST_F(OGLViewSizeTest, AnExposedViewWithAContextIsNotErasedOneWithoutIs) {
  view->SetCamera(new TOGLCamera(form));
  ShowView();
  backend().Expose(view->WindowHandle(), plat::TRect{0, 0, 297, 249});
  PaintPending();
  EXPECT_TRUE(Containing(log(), "FillRect").empty());
  EXPECT_EQ(Containing(log(), "SwapBuffers").size(), 1U);

  backend().Fail().createContext = true;
  view->RecreateWnd();
  ClearLog();
  backend().Expose(view->WindowHandle(), plat::TRect{0, 0, 297, 249});
  PaintPending();
  EXPECT_EQ(Containing(log(), "FillRect").size(), 1U);
}

TEST_F(OGLViewSizeTest, AnAlignedViewFollowsItsFormAndItsNextFrameHasTheNewViewport) {
  view->SetCamera(new TOGLCamera(form));
  view->SetAlign(plat::alClient);
  form->SetBounds(0, 0, 435, 300);
  ShowView();
  backend().MoveBySystem(form->WindowHandle(), 0, 0, 640, 480);
  backend().ProcessNextMessage();  // the report, and with it the layout
  PaintPending();
  EXPECT_EQ(view->Width(), 640);
  EXPECT_EQ(view->Height(), 480);
  EXPECT_EQ(Containing(log(), "glViewport"), (std::vector<std::string>{"glViewport(0, 0, 640, 480)"}));
  EXPECT_EQ(Containing(log(), "SwapBuffers").size(), 1U) << "the resize and the system's paint are one frame";
}

TEST_F(OGLViewSizeTest, AViewLargerThanTheLargestFrameHasNoContextUntilItFits) {
  backend().SetMaxDrawableSize(plat::TSize{1000, 800});
  view->SetBounds(8, 8, 1200, 249);
  view->HandleNeeded();
  EXPECT_FALSE(view->HasRenderContext());
  EXPECT_EQ(view->RenderContextError(), "the view's 1200 by 249 pixels exceed the largest OpenGL frame, 1000 by 800");
  EXPECT_EQ(backend().LiveContexts(), 0);

  view->SetBounds(8, 8, 900, 249);
  EXPECT_TRUE(view->HasRenderContext());
  EXPECT_EQ(view->RenderContextError(), "");
  view->SetBounds(8, 8, 900, 801);
  EXPECT_FALSE(view->HasRenderContext());
  EXPECT_EQ(backend().LiveContexts(), 0);
  EXPECT_NE(view->RenderContextError().find("900 by 801"), std::string::npos);
}

}  // namespace
}  // namespace ogl::testing
