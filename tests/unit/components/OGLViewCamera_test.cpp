// The view's link to a camera: binding asks for a frame and makes the view the camera's one
// listener, the last view bound hears, a camera let go of keeps reporting, and neither side
// is left pointing at the other once one of them is destroyed.
#include <gtest/gtest.h>

#include "OGLViewFixture.h"

namespace ogl::testing {
namespace {

class OGLViewCameraTest : public OGLViewTest {
 protected:
  OGLViewCameraTest() : camera(new TOGLCamera(form)) {}
  TOGLCamera* camera;
};

TEST_F(OGLViewCameraTest, BindingACameraAsksForAFrameAtOnceEachTime) {
  view->HandleNeeded();
  ClearLog();
  view->SetCamera(camera);
  EXPECT_EQ(view->Camera(), camera);
  EXPECT_EQ(camera->OnChange().Target(), view);
  EXPECT_EQ(Redraws(), 1);
  view->SetCamera(camera);
  EXPECT_EQ(Redraws(), 2);
  view->SetCamera(nullptr);
  EXPECT_EQ(view->Camera(), nullptr);
  EXPECT_EQ(Redraws(), 3);
}

TEST_F(OGLViewCameraTest, BindingACameraWithoutAWindowCreatesTheWindowAndItsContext) {
  view->SetCamera(camera);
  EXPECT_TRUE(view->HasRenderContext());
  EXPECT_EQ(Redraws(), 1);
}

TEST_F(OGLViewCameraTest, EveryChangeOfTheBoundCameraAsksForAFrame) {
  view->SetCamera(camera);
  ClearLog();
  camera->Position()->PutY(5.0F);
  camera->Rotation()->PutX(15.0F);
  camera->SetViewAngle(60.0F);
  EXPECT_EQ(Redraws(), 3);
  camera->Position()->PutY(5.0F);
  EXPECT_EQ(Redraws(), 3);
}

TEST_F(OGLViewCameraTest, OfTwoViewsOnOneCameraOnlyTheLastBoundHears) {
  TOGLView* second = NewView();
  view->SetCamera(camera);
  second->SetCamera(camera);
  ClearLog();
  camera->SetViewFar(50.0F);
  EXPECT_EQ(Redraws(), 0);
  EXPECT_EQ(RedrawsOf(second->WindowHandle()), 1);
  // Both views still draw with it.
  EXPECT_EQ(view->Camera(), camera);
  EXPECT_EQ(second->Camera(), camera);
}

TEST_F(OGLViewCameraTest, ACameraLetGoOfStillAsksThisViewForFrames) {
  auto* other = new TOGLCamera(form);
  view->SetCamera(camera);
  view->SetCamera(other);
  ClearLog();
  camera->SetViewFar(50.0F);
  EXPECT_EQ(Redraws(), 1);
  other->SetViewFar(50.0F);
  EXPECT_EQ(Redraws(), 2);
}

// A camera on the view's own form, whose removal the form announces to its components, or
// on another form, where only the two-way notification links the two.
class OGLViewCameraLifetimeTest : public OGLViewTest, public ::testing::WithParamInterface<bool> {
 protected:
  OGLViewCameraLifetimeTest() : owner(GetParam() ? new plat::TForm(&application()) : form), camera(NewCamera()) {}
  TOGLCamera* NewCamera() { return new TOGLCamera(owner); }
  plat::TForm* owner;
  TOGLCamera* camera;
};

TEST_P(OGLViewCameraLifetimeTest, ADestroyedCameraIsDroppedAndTheNextFrameShowsTheBackgroundOnly) {
  struct Painter {
    int paints = 0;
    void Paint(plat::TObject* /*sender*/) { ++paints; }
  } painter;
  view->SetOnPaint(plat::TNotifyEvent::Bind<&Painter::Paint>(&painter));
  view->SetCamera(camera);
  ShowView();
  ASSERT_EQ(painter.paints, 1);
  Free(camera);
  EXPECT_EQ(view->Camera(), nullptr);
  EXPECT_EQ(Redraws(), 1);
  ClearLog();
  PaintPending();
  EXPECT_EQ(Between(log(), "wglGetCurrentContext() -> 2001", "wglMakeCurrent(0, 0)"),
            (std::vector<std::string>{"glClear(GL_DEPTH_BUFFER_BIT)", "glClearColor(0, 0, 0, 1)",
                                      "glClear(GL_COLOR_BUFFER_BIT)", "SwapBuffers(1002)"}));
  EXPECT_EQ(painter.paints, 1);
}

TEST_P(OGLViewCameraLifetimeTest, ADestroyedCameraAsksAViewWithoutContextForNothing) {
  view->SetCamera(camera);
  view->DestroyHandle();
  ClearLog();
  Free(camera);
  EXPECT_EQ(view->Camera(), nullptr);
  EXPECT_TRUE(log().empty());
  EXPECT_FALSE(view->HandleAllocated());
}

TEST_P(OGLViewCameraLifetimeTest, ADestroyedViewIsNoLongerCalledByItsCameras) {
  auto* other = NewCamera();
  view->SetCamera(camera);
  view->SetCamera(other);
  Free(view);
  EXPECT_FALSE(camera->OnChange().Assigned());
  EXPECT_FALSE(other->OnChange().Assigned());
  ClearLog();
  // Would call into freed memory if a binding were left; the sanitizer build catches that.
  camera->Position()->PutX(5.0F);
  other->SetViewAngle(30.0F);
  EXPECT_TRUE(log().empty());
}

TEST_P(OGLViewCameraLifetimeTest, ADestroyedViewLeavesTheCameraWithTheViewThatListensNow) {
  TOGLView* second = NewView();
  view->SetCamera(camera);
  second->SetCamera(camera);
  Free(view);
  EXPECT_EQ(camera->OnChange().Target(), second);
  ClearLog();
  camera->SetViewFar(50.0F);
  EXPECT_EQ(RedrawsOf(second->WindowHandle()), 1);
}

INSTANTIATE_TEST_SUITE_P(Owners, OGLViewCameraLifetimeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnAnotherForm" : "OnTheViewsForm"; });

}  // namespace
}  // namespace ogl::testing
