// The grid in a core-profile view: no fixed-function call; its program built once per context
// and its lines uploaded again only after a change; what OnPaint left bound put back; its
// objects given back before the context goes; and a context without the entry points it needs
// leaves the grid out, saying so once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "GridLines.h"
#include "OGLGrid.h"
#include "OGLViewFixture.h"
#include "platform/WindowSystem.h"
// After gl.h.
#include <GL/glext.h>

namespace ogl::testing {
namespace {

using plat::testing::CallLog;

// The bindings and settings the grid changes in a core profile.
using Bound = std::array<GLint, 8>;

Bound BoundNow() {
  GLint blend[4] = {};
  glGetIntegerv(GL_BLEND_SRC_RGB, &blend[0]);
  glGetIntegerv(GL_BLEND_DST_RGB, &blend[1]);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend[2]);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &blend[3]);
  return {static_cast<GLint>(plat::testing::CurrentProgram()),
          static_cast<GLint>(plat::testing::VertexArrayBinding()),
          plat::testing::IsEnabled(GL_BLEND),
          plat::testing::IsEnabled(GL_DEPTH_TEST),
          plat::testing::DepthMask(),
          blend[0],
          blend[1],
          blend[2] + blend[3]};
}

// OnPaint: binds a program and a vertex array of its own and blends, as a core-profile scene does.
struct CoreScene {
  bool bind = true;
  Bound left{};
  void Paint(plat::TObject* /*sender*/) {
    CallLog::Instance().Add("OnPaint");
    if (!bind) return;
    reinterpret_cast<PFNGLUSEPROGRAMPROC>(plat::wglGetProcAddress("glUseProgram"))(77);
    reinterpret_cast<PFNGLBINDVERTEXARRAYPROC>(plat::wglGetProcAddress("glBindVertexArray"))(88);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    left = BoundNow();
  }
};

class GridCoreProfileTest : public OGLViewTest {
 protected:
  explicit GridCoreProfileTest(bool withCalls = true) : camera(new TOGLCamera(form)), grid(new TOGLGrid(form)) {
    if (withCalls) plat::testing::DefineCoreProfileCalls(backend());
    scene.bind = withCalls;
    view->SetContextMajor(3);
    view->SetContextMinor(2);
    view->SetContextProfile(cpCore);
    view->SetCamera(camera);
    view->SetOnPaint(plat::TNotifyEvent::Bind<&CoreScene::Paint>(&scene));
    grid->SetName("Grid1");
    grid->SetView(view);
    ShowView();
  }

  static long Count(const std::vector<std::string>& entries, const std::string& prefix) {
    return std::count_if(entries.begin(), entries.end(), [&](const std::string& e) { return e.starts_with(prefix); });
  }

  TOGLCamera* camera;
  TOGLGrid* grid;
  CoreScene scene;
};

TEST_F(GridCoreProfileTest, BuildsItsProgramOnceAndUploadsItsLinesOnlyAfterAChange) {
  const std::vector<std::string> first = Frame();
  EXPECT_EQ(Count(first, "glCreateProgram"), 0) << "built in the first frame, which ShowView drew";
  const std::string draw =
      "glDrawArrays(GL_LINES, 0, " + std::to_string(grid::LineVertices({1.0F, 10, 10.0F, true}).size()) + ")";
  const std::vector<std::string> after = Between(first, "OnPaint", "SwapBuffers(1002)");
  EXPECT_EQ(std::count(after.begin(), after.end(), draw), 1);
  EXPECT_EQ(Count(after, "glBufferData"), 0);
  for (const char* fixed : {"glBegin", "glPushAttrib", "glLoadMatrixf", "glMatrixMode", "glColor"}) {
    EXPECT_EQ(Count(first, fixed), 0) << fixed;
  }
  grid->SetMajorColor(plat::clRed);
  const std::vector<std::string> changed = Frame();
  EXPECT_EQ(Count(changed, "glCreateProgram"), 0);
  EXPECT_EQ(Count(changed, "glBufferData"), 1);
  EXPECT_EQ(std::count(changed.begin(), changed.end(), draw), 1);
}

TEST_F(GridCoreProfileTest, PutsBackWhatOnPaintLeftBound) {
  Frame();
  EXPECT_EQ(scene.left[0], 77);
  EXPECT_EQ(BoundNow(), scene.left);
}

TEST_F(GridCoreProfileTest, GivesItsObjectsBackBeforeTheContextGoes) {
  EXPECT_EQ(plat::testing::LiveObjects(), 3) << "a program, a vertex array and a buffer";
  ClearLog();
  view->SetSamples(4);  // a new window and context
  const std::vector<std::string> entries = log();
  const auto gone = std::find_if(entries.begin(), entries.end(),
                                 [](const std::string& e) { return e.starts_with("wglDeleteContext"); });
  ASSERT_NE(gone, entries.end());
  const std::vector<std::string> before(entries.begin(), gone);
  EXPECT_EQ(Count(before, "glDeleteProgram"), 1);
  EXPECT_EQ(Count(before, "glDeleteBuffers"), 1);
  EXPECT_EQ(Count(before, "glDeleteVertexArrays"), 1);
  EXPECT_EQ(plat::testing::LiveObjects(), 0);
  EXPECT_EQ(Count(Frame(), "glCreateProgram"), 1) << "built again in the new context";
  plat::Free(grid);
  EXPECT_EQ(plat::testing::LiveObjects(), 0) << "a grid freed before its view";
}

class GridWithoutCoreCallsTest : public GridCoreProfileTest {
 protected:
  GridWithoutCoreCallsTest() : GridCoreProfileTest(false) {}
};

TEST_F(GridWithoutCoreCallsTest, LeavesTheGridOutAndSaysSoOnce) {
  ::testing::internal::CaptureStderr();
  view->SetSamples(4);  // a context whose first frame is seen here
  PaintPending();
  const std::vector<std::string> later = Frame();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "ogl: Grid1: the context has no glCreateShader\n");
  EXPECT_EQ(Count(later, "wglGetProcAddress"), 0) << "not tried again in the same context";
  grid->SetView(nullptr);
  EXPECT_EQ(Frame(), later) << "the frame is the view's own";
}

}  // namespace
}  // namespace ogl::testing
