// OnContextCreated bound after the context exists, as a program does on the line after
// SetCamera (which makes the context at once): it runs before that context's next frame, with
// the context current, once; a later context gets its own call.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OGLViewFixture.h"

namespace ogl::testing {
namespace {

// Handlers that write into the call log, so that a test sees where they ran among the calls.
struct ContextSetup {
  plat::testing::TestingBackend* backend = nullptr;
  void Note(const char* who) {
    plat::testing::CallLog::Instance().Add(std::string(who) + " with " + std::to_string(backend->CurrentContext()));
  }
  void First(plat::TObject* /*sender*/) { Note("first"); }
  void Second(plat::TObject* /*sender*/) { Note("second"); }
};

class OGLViewLateHandlerTest : public OGLViewTest {
 protected:
  OGLViewLateHandlerTest() : camera(new TOGLCamera(form)) { setup.backend = &backend(); }
  plat::TNotifyEvent First() { return plat::TNotifyEvent::Bind<&ContextSetup::First>(&setup); }
  plat::TNotifyEvent Second() { return plat::TNotifyEvent::Bind<&ContextSetup::Second>(&setup); }
  static std::vector<std::string> Notes() { return Containing(log(), " with "); }
  // Where `entry` first stands in the log; the log's size when it is not there.
  static std::size_t Place(const std::string& entry) {
    return static_cast<std::size_t>(std::find(log().begin(), log().end(), entry) - log().begin());
  }

  TOGLCamera* camera;
  ContextSetup setup;
};

TEST_F(OGLViewLateHandlerTest, BoundBeforeTheContextItRunsWhenTheContextIsMadeAndNotAtFrames) {
  view->SetOnContextCreated(First());
  view->SetCamera(camera);
  EXPECT_EQ(Notes(), std::vector<std::string>{"first with 2001"});
  ClearLog();
  PaintPending();
  EXPECT_EQ(Notes(), std::vector<std::string>{});
  Frame();
  EXPECT_EQ(Notes(), std::vector<std::string>{});
}

TEST_F(OGLViewLateHandlerTest, BoundAfterSetCameraItRunsBeforeTheFirstFrameWithTheContextCurrent) {
  view->SetCamera(camera);
  ASSERT_TRUE(view->HasRenderContext());
  view->SetOnContextCreated(First());
  EXPECT_EQ(Notes(), std::vector<std::string>{}) << "not inside the setter";
  ClearLog();
  PaintPending();
  EXPECT_EQ(Notes(), std::vector<std::string>{"first with 2001"});
  EXPECT_LT(Place("first with 2001"), Place("glClear(GL_DEPTH_BUFFER_BIT)")) << "before the frame's first call";
  EXPECT_LT(Place("Paint(2)"), Place("first with 2001")) << "in the paint that draws the frame";
  EXPECT_EQ(backend().CurrentContext(), 0U);
  Frame();
  EXPECT_EQ(Notes(), std::vector<std::string>{}) << "once";
}

TEST_F(OGLViewLateHandlerTest, BoundAfterTheLastFrameItWaitsForTheNextOne) {
  view->SetCamera(camera);
  ShowView();
  view->SetOnContextCreated(First());
  PaintPending();
  EXPECT_EQ(Notes(), std::vector<std::string>{}) << "nothing asked for a frame";
  Frame();
  EXPECT_EQ(Notes(), std::vector<std::string>{"first with 2001"});
}

TEST_F(OGLViewLateHandlerTest, ACaptureIsANextFrameToo) {
  view->SetCamera(camera);
  ShowView();
  view->SetOnContextCreated(First());
  EXPECT_FALSE(view->CaptureFrame().Empty());
  EXPECT_EQ(Notes(), std::vector<std::string>{"first with 2001"});
  EXPECT_LT(Place("first with 2001"), Place("glClear(GL_DEPTH_BUFFER_BIT)"));
}

TEST_F(OGLViewLateHandlerTest, RebindingRunsAnotherHandlerOnceButNotTheOneThatRan) {
  view->SetCamera(camera);
  view->SetOnContextCreated(First());
  PaintPending();
  view->SetOnContextCreated(Second());
  Frame();
  EXPECT_EQ(Notes(), std::vector<std::string>{"second with 2001"});
  Frame();
  EXPECT_EQ(Notes(), std::vector<std::string>{});
  view->SetOnContextCreated({});
  view->SetOnContextCreated(Second());
  Frame();
  EXPECT_EQ(Notes(), std::vector<std::string>{}) << "the handler that ran for this context";
}

TEST_F(OGLViewLateHandlerTest, ALaterContextGetsItsOwnCallWhenItIsMade) {
  view->SetCamera(camera);
  view->SetOnContextCreated(First());
  PaintPending();
  ClearLog();
  view->SetSamples(4);  // re-creates the window and its context
  ASSERT_TRUE(view->HasRenderContext()) << view->RenderContextError();
  const std::string second = "first with " + std::to_string(view->RenderContext());
  EXPECT_NE(view->RenderContext(), kFirstContext);
  EXPECT_EQ(Notes(), std::vector<std::string>{second});
  ClearLog();
  PaintPending();
  EXPECT_EQ(Notes(), std::vector<std::string>{});
}

}  // namespace
}  // namespace ogl::testing
