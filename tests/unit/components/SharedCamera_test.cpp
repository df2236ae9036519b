// Several views on one camera: the camera's OnChange stays the view bound last, views with
// FollowCamera repaint on each of its changes as well (once each), a camera controller always
// repaints its own view, and FollowCamera goes through a description and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "OGLCameraController.h"
#include "OGLViewFixture.h"
#include "Registration.h"
#include "platform/Description.h"

namespace ogl::testing {
namespace {

// Counts the camera's change reports, as one more follower.
struct ReportCounter {
  int heard = 0;
  void Heard(plat::TObject* /*sender*/) { ++heard; }
};

class SharedCameraTest : public OGLViewTest {
 protected:
  SharedCameraTest() : right(NewView()), camera(new TOGLCamera(form)) {
    right->SetLeft(320);
    camera->AddFollower(plat::TNotifyEvent::Bind<&ReportCounter::Heard>(&counter));
  }

  // Both views on the camera, `right` bound last (its OnChange listener), both painted.
  void ShowBoth(bool follow) {
    view->SetFollowCamera(follow);
    right->SetFollowCamera(follow);
    view->SetCamera(camera);
    right->SetCamera(camera);
    PaintPending(*view);
    PaintPending(*right);
    ClearLog();
    counter.heard = 0;
  }

  // A turn of the camera with `controller`'s entry points, in its view's pixels.
  static void Drag(TOGLCameraController& controller) {
    controller.MouseDown(plat::mbLeft, 0, 100, 100);
    controller.MouseMove(0, 130, 110);
    controller.MouseMove(0, 160, 120);
    controller.MouseUp(plat::mbLeft, 0, 160, 120);
  }

  // The paints that `target` gets for what is pending: one frame each.
  int FramesOf(const TOGLView& target) {
    ClearLog();
    PaintPending(target);
    return static_cast<int>(
        std::count(log().begin(), log().end(), "Paint(" + std::to_string(target.WindowHandle()) + ")"));
  }

  TOGLView* right;
  TOGLCamera* camera;
  ReportCounter counter;
};

TEST_F(SharedCameraTest, WithoutFollowingOnlyTheViewBoundLastHearsTheCamera) {
  ShowBoth(false);
  camera->SetViewFar(50.0F);
  EXPECT_EQ(Redraws(), 0);
  EXPECT_EQ(RedrawsOf(right->WindowHandle()), 1);
  EXPECT_EQ(camera->OnChange().Target(), right);
}

TEST_F(SharedCameraTest, FollowingViewsEachRepaintOncePerChange) {
  ShowBoth(true);
  EXPECT_EQ(camera->OnChange().Target(), right) << "the one listener stays the view bound last";
  camera->SetViewFar(50.0F);
  camera->Position()->PutX(1.0F);
  EXPECT_EQ(counter.heard, 2);
  EXPECT_EQ(Redraws(), 2);
  EXPECT_EQ(RedrawsOf(right->WindowHandle()), 2) << "the listener that follows too is told once";
  EXPECT_EQ(FramesOf(*view), 1);
  EXPECT_EQ(FramesOf(*right), 1);
}

TEST_F(SharedCameraTest, AViewThatStopsFollowingOrLeavesTheCameraHearsNoMore) {
  ShowBoth(true);
  view->SetFollowCamera(false);
  camera->SetViewFar(50.0F);
  EXPECT_EQ(Redraws(), 0);
  view->SetFollowCamera(true);
  auto* other = new TOGLCamera(form);
  right->SetCamera(other);
  ClearLog();
  camera->SetViewFar(60.0F);
  EXPECT_EQ(Redraws(), 1);
  EXPECT_EQ(RedrawsOf(right->WindowHandle()), 1) << "a camera let go of still tells its OnChange";
  plat::Free(view);
  view = nullptr;
  camera->SetViewFar(70.0F);
  EXPECT_EQ(counter.heard, 3) << "a destroyed follower is dropped, the others are still told";
}

// A controller on either view, the other bound last or not, both views following: a drag
// in either repaints both.
TEST_F(SharedCameraTest, ADragInEitherFollowingViewRepaintsBoth) {
  ShowBoth(true);
  auto* leftController = new TOGLCameraController(form);
  leftController->SetView(view);
  leftController->SetCamera(camera);
  auto* rightController = new TOGLCameraController(form);
  rightController->SetView(right);
  rightController->SetCamera(camera);
  for (TOGLCameraController* controller : {leftController, rightController}) {
    const float yaw = camera->Rotation()->Y();
    PaintPending(*view);
    PaintPending(*right);
    Drag(*controller);
    EXPECT_NE(camera->Rotation()->Y(), yaw) << controller->View()->Left();
    EXPECT_EQ(FramesOf(*view), 1) << controller->View()->Left();
    EXPECT_EQ(FramesOf(*right), 1) << controller->View()->Left();
  }
}

// The left view is neither the camera's listener nor a follower; its controller repaints it.
// The controller asks nothing more of a view that hears the camera itself.
TEST_F(SharedCameraTest, TheControllersOwnViewRepaintsWithoutFollowing) {
  ShowBoth(false);
  auto* controller = new TOGLCameraController(form);
  controller->SetView(view);
  controller->SetCamera(camera);
  ClearLog();
  Drag(*controller);
  EXPECT_GT(Redraws(), 0);
  EXPECT_GT(RedrawsOf(right->WindowHandle()), 0);
  EXPECT_EQ(FramesOf(*view), 1);
  controller->SetView(right);
  ClearLog();
  counter.heard = 0;
  Drag(*controller);
  EXPECT_GT(counter.heard, 0);
  EXPECT_EQ(RedrawsOf(right->WindowHandle()), counter.heard) << "one redraw per change report, none of its own";
  EXPECT_EQ(Redraws(), 0);
}

class TSharedCameraForm : public plat::TForm {
  PLAT_CLASS(TSharedCameraForm, plat::TForm)

 public:
  using TForm::TForm;
};

const plat::ClassInfo& TSharedCameraForm::StaticClass() {
  static const plat::ClassInfo info = plat::DescribeClass<TSharedCameraForm>("TSharedCameraForm", {});
  return info;
}

TEST_F(SharedCameraTest, FollowCameraIsReadFromADescriptionAndWrittenBackOnlyWhenSet) {
  RegisterComponentClasses();
  const std::string text =
      "object Form2: TSharedCameraForm\n"
      "  object Left1: TOGLView\n"
      "    Lighting = False\n"
      "    Camera = Camera1\n"
      "    FollowCamera = True\n"
      "  end\n"
      "  object Right1: TOGLView\n"
      "    Lighting = False\n"
      "    Camera = Camera1\n"
      "  end\n"
      "  object Camera1: TOGLCamera\n"
      "  end\n"
      "end\n";
  auto* read = new TSharedCameraForm(&application());
  plat::ReadDescription(*read, text, "TEST");
  auto* left = dynamic_cast<TOGLView*>(read->FindComponent("Left1"));
  auto* readRight = dynamic_cast<TOGLView*>(read->FindComponent("Right1"));
  auto* readCamera = dynamic_cast<TOGLCamera*>(read->FindComponent("Camera1"));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(readRight, nullptr);
  ASSERT_NE(readCamera, nullptr);
  EXPECT_TRUE(left->FollowCamera());
  EXPECT_FALSE(readRight->FollowCamera());
  ClearLog();
  readCamera->SetViewFar(50.0F);
  EXPECT_EQ(RedrawsOf(left->WindowHandle()), 1);
  EXPECT_EQ(RedrawsOf(readRight->WindowHandle()), 1);
  readCamera->SetViewFar(10.0F);
  const std::string written = plat::WriteDescription(*read);
  EXPECT_NE(written.find("    FollowCamera = True\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("FollowCamera"), written.rfind("FollowCamera")) << "not written where it is off";
}

}  // namespace
}  // namespace ogl::testing
