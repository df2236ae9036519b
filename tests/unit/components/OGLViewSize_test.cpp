// The view and its size: with a context it leaves the erase out (its frame covers every
// pixel), without one the base fills the background; an alClient view follows its form and
// its next frame has the new viewport, as every view with a context has a frame at each new
// size; a view larger than the largest OpenGL frame gives its context up with a readable
// message, and takes a new one when it fits again.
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

// A view whose window's class asks the system for no repaint on a resize.
class TViewWithoutRedrawStyles : public TOGLView {
 public:
  using TOGLView::TOGLView;

 protected:
  void CreateParams(plat::TCreateParams& params) override {
    TOGLView::CreateParams(params);
    params.WindowClassStyle &= ~(plat::CS_HREDRAW | plat::CS_VREDRAW);
  }
};

TEST_F(OGLViewSizeTest, AViewWithAContextDrawsAFrameAtEveryNewSizeWhateverItsWindowClassAsks) {
  struct Case {
    const char* what;
    plat::TAlign align;
    void (*resize)(plat::testing::TestingBackend&, plat::TForm&, TOGLView&);
    const char* viewport;
  };
  const Case cases[] = {
      {"set by the program", plat::alNone,
       [](plat::testing::TestingBackend&, plat::TForm&, TOGLView& v) { v.SetBounds(8, 8, 200, 150); },
       "glViewport(0, 0, 200, 150)"},
      {"an aligned view whose form the system resized", plat::alClient,
       [](plat::testing::TestingBackend& b, plat::TForm& f, TOGLView& /*v*/) {
         b.MoveBySystem(f.WindowHandle(), 0, 0, 500, 400);
         b.ProcessNextMessage();  // the report, and with it the layout
       },
       "glViewport(0, 0, 500, 400)"},
      {"a form the system moved to a screen of twice the resolution", plat::alNone,
       [](plat::testing::TestingBackend& b, plat::TForm& f, TOGLView& /*v*/) {
         b.ChangeResolutionBySystem(f.WindowHandle(), 192, plat::TRect{0, 0, 640, 480});
       },
       "glViewport(0, 0, 594, 498)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* still = new TViewWithoutRedrawStyles(form);
    still->SetBounds(8, 8, 297, 249);
    still->SetParent(form);
    still->SetAlign(c.align);
    still->SetCamera(new TOGLCamera(form));
    PaintPending(*still);
    ClearLog();
    c.resize(backend(), *form, *still);
    PaintPending(*still);
    EXPECT_EQ(Containing(log(), "glViewport"), std::vector<std::string>{c.viewport});
    const std::string swap = "SwapBuffers(" + std::to_string(1000 + still->WindowHandle()) + ")";
    EXPECT_EQ(Containing(log(), swap).size(), 1U);
    Free(still);
  }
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
