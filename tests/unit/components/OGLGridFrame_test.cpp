// The grid in a fixed-function view's frame: a view it does not name draws its frame call for
// call as before; it draws after OnPaint and before the swap, its lines through the view's
// matrices; every setting it changes is put back; grids of one view draw in the order they
// named it; its faded colours follow the camera and its settings; and a frame with a grid
// allocates nothing once its lines are made.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationHook.h"
#include "GridLines.h"
#include "HelperState.h"
#include "OGLGrid.h"
#include "OGLViewFixture.h"

namespace ogl::testing {
namespace {

using plat::testing::CallLog;

class GridFrameTest : public OGLViewTest {
 protected:
  GridFrameTest() : camera(new TOGLCamera(form)) {
    camera->Position()->Set(1.0F, 3.0F, 5.0F);
    camera->Rotation()->Set(30.0F, 10.0F, 0.0F);
    view->SetCamera(camera);
    view->SetOnPaint(plat::TNotifyEvent::Bind<&Scene::Paint>(&scene));
    ShowView();
  }

  // A grid of `color` and three lines each way, without pieces, drawn into `into`.
  TOGLGrid* NewGrid(TOGLView* into, plat::TColor color = plat::clWhite) {
    auto* grid = new TOGLGrid(form);
    grid->SetExtent(1.0F);
    grid->SetFading(false);
    grid->SetLineColor(color);
    grid->SetMajorColor(color);
    grid->SetView(into);
    return grid;
  }

  static std::ptrdiff_t IndexOf(const std::vector<std::string>& entries, std::string_view prefix) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [prefix](const std::string& e) { return e.starts_with(prefix); });
    EXPECT_NE(found, entries.end()) << "no " << prefix;
    return found - entries.begin();
  }

  TOGLCamera* camera;
  Scene scene;
};

TEST_F(GridFrameTest, AViewThatNoGridNamesDrawsItsFrameCallForCall) {
  const std::vector<std::string> alone = Frame();
  TOGLView* other = NewView();
  TOGLGrid* elsewhere = NewGrid(other);
  EXPECT_EQ(Frame(), alone) << "a grid of another view";
  TOGLGrid* here = NewGrid(view);
  EXPECT_NE(Frame(), alone);
  here->SetView(nullptr);
  EXPECT_EQ(Frame(), alone) << "a grid that left";
  here->SetView(view);
  plat::Free(here);
  EXPECT_EQ(Frame(), alone) << "a grid freed";
  plat::Free(elsewhere);
}

TEST_F(GridFrameTest, TheGridDrawsAfterOnPaintAndBeforeTheSwapThroughTheViewsMatrices) {
  NewGrid(view);
  const std::vector<std::string> frame = Frame();
  const auto paint = IndexOf(frame, "OnPaint");
  const auto push = IndexOf(frame, "glPushAttrib");
  const auto lines = IndexOf(frame, "glBegin(GL_LINES)");
  const auto pop = IndexOf(frame, "glPopAttrib");
  const auto swap = IndexOf(frame, "SwapBuffers");
  EXPECT_LT(paint, push);
  EXPECT_LT(push, lines);
  EXPECT_LT(lines, pop);
  EXPECT_LT(pop, swap);
  // Both matrices loaded: the projection first, then the viewing transform.
  const std::vector<std::string> loads = Containing(Between(frame, "OnPaint", "glBegin(GL_LINES)"), "glLoadMatrixf");
  ASSERT_EQ(loads.size(), 2U);
  const std::vector<std::string> vertices = Containing(Between(frame, "glBegin(GL_LINES)", "glEnd()"), "glVertex3f");
  EXPECT_EQ(vertices.size(), grid::LineVertices({1.0F, 10, 1.0F, false}).size());
  EXPECT_EQ(std::count(vertices.begin(), vertices.end(), "glVertex3f(-1, 0, 1)"), 2) << "two lines end at that corner";
}

// From the view's own settings and from odd ones that OnPaint leaves.
TEST_F(GridFrameTest, EverySettingTheGridChangesIsPutBack) {
  NewGrid(view);
  for (const bool odd : {false, true}) {
    SCOPED_TRACE(odd ? "odd settings" : "the view's own");
    scene.odd = odd;
    Frame();
    EXPECT_EQ(Now(), scene.left);
  }
}

TEST_F(GridFrameTest, GridsOfOneViewDrawInTheOrderTheyNamedIt) {
  TOGLGrid* red = NewGrid(view, plat::clRed);
  NewGrid(view, plat::clBlue);
  const auto colors = [this] {
    std::vector<std::string> first;
    for (const std::string& e : Containing(Frame(), "glColor4f(")) {
      if (first.empty() || first.back() != e) first.push_back(e);
    }
    return first;
  };
  EXPECT_EQ(colors(),
            (std::vector<std::string>{"glColor4f(1, 1, 1, 1)", "glColor4f(1, 0, 0, 1)", "glColor4f(0, 0, 1, 1)"}));
  red->SetView(nullptr);
  red->SetView(view);
  EXPECT_EQ(colors(),
            (std::vector<std::string>{"glColor4f(1, 1, 1, 1)", "glColor4f(0, 0, 1, 1)", "glColor4f(1, 0, 0, 1)"}));
}

// The faded colours are kept from frame to frame: after each change they are those a grid
// made anew in that state draws.
TEST_F(GridFrameTest, FadedColoursFollowTheCameraAndTheSettingsFromFrameToFrame) {
  const auto fadingGrid = [this] {
    TOGLGrid* grid = NewGrid(view, plat::clSilver);
    grid->SetExtent(4.0F);
    grid->SetFading(true);
    grid->SetFadeDistance(8.0F);
    return grid;
  };
  const auto colors = [this] { return Containing(Between(Frame(), "glBegin(GL_LINES)", "glEnd()"), "glColor4f("); };
  const struct {
    const char* name;
    std::function<void(TOGLGrid&)> change;
  } cases[] = {
      {"the camera moved", [this](TOGLGrid&) { camera->Position()->Set(-2.0F, 1.0F, 3.0F); }},
      {"the fade distance", [](TOGLGrid& g) { g.SetFadeDistance(5.0F); }},
      {"the major colour", [](TOGLGrid& g) { g.SetMajorColor(plat::clRed); }},
  };
  for (const auto& c : cases) {
    TOGLGrid* grid = fadingGrid();
    const std::vector<std::string> before = colors();
    c.change(*grid);
    const std::vector<std::string> kept = colors();
    plat::Free(grid);
    grid = fadingGrid();
    c.change(*grid);
    EXPECT_EQ(kept, colors()) << c.name;
    EXPECT_NE(kept, before) << c.name;
    plat::Free(grid);
  }
}

TEST_F(GridFrameTest, AFrameWithAGridAllocatesNothingOnceItsLinesAreMade) {
  TOGLGrid* grid = NewGrid(view);
  grid->SetFading(true);
  view->Render();
  CallLog::Instance().SetRecording(false);
  const std::size_t before = plat::testing::Allocations();
  view->Render();
  const std::size_t during = plat::testing::Allocations() - before;
  CallLog::Instance().SetRecording(true);
  EXPECT_EQ(during, 0U);
}

}  // namespace
}  // namespace ogl::testing
