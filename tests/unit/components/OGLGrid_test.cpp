// The grid's settings: their defaults and range rules, a change reported once and redrawing the
// view, a description that carries every setting and reads back to the same text, and its link
// to the view when either goes first.
#include "OGLGrid.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "OGLViewFixture.h"
#include "Registration.h"
#include "platform/Description.h"

namespace ogl::testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct ChangeCounter {
  int changes = 0;
  void Changed(plat::TObject* /*sender*/) { ++changes; }
};

class GridSettings : public OGLViewTest {
 protected:
  GridSettings() : grid(new TOGLGrid(form)) {
    grid->SetName("Grid1");
    grid->SetOnChange(plat::TNotifyEvent::Bind<&ChangeCounter::Changed>(&counter));
  }

  TOGLGrid* grid;
  ChangeCounter counter;
};

TEST_F(GridSettings, StartAsAGroundGridOfTenLinesEachSideThatNoViewShows) {
  EXPECT_EQ(grid->View(), nullptr);
  EXPECT_EQ(grid->Spacing(), 1.0F);
  EXPECT_EQ(grid->MajorEvery(), 10);
  EXPECT_EQ(grid->LineColor(), plat::clGray);
  EXPECT_EQ(grid->MajorColor(), plat::clSilver);
  EXPECT_EQ(grid->Extent(), 10.0F);
  EXPECT_TRUE(grid->Fading());
  EXPECT_EQ(grid->FadeDistance(), 20.0F);
}

TEST_F(GridSettings, IgnoreValuesOutOfRangeAndReportEachChangeOnce) {
  using G = TOGLGrid;
  const struct {
    std::string_view name;
    void (G::*set)(float);
    float (G::*get)() const;
    float value;
    float kept;
  } cases[] = {
      {"Spacing 0", &G::SetSpacing, &G::Spacing, 0.0F, 1.0F},
      {"Spacing negative", &G::SetSpacing, &G::Spacing, -1.0F, 1.0F},
      {"Spacing NaN", &G::SetSpacing, &G::Spacing, kNaN, 1.0F},
      {"Spacing 0.5", &G::SetSpacing, &G::Spacing, 0.5F, 0.5F},
      {"Extent 0", &G::SetExtent, &G::Extent, 0.0F, 10.0F},
      {"Extent 4", &G::SetExtent, &G::Extent, 4.0F, 4.0F},
      {"FadeDistance negative", &G::SetFadeDistance, &G::FadeDistance, -5.0F, 20.0F},
      {"FadeDistance 7", &G::SetFadeDistance, &G::FadeDistance, 7.0F, 7.0F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TOGLGrid fresh(nullptr);
    ChangeCounter heard;
    fresh.SetOnChange(plat::TNotifyEvent::Bind<&ChangeCounter::Changed>(&heard));
    (fresh.*c.set)(c.value);
    (fresh.*c.set)(c.value);
    EXPECT_EQ((fresh.*c.get)(), c.kept);
    EXPECT_EQ(heard.changes, (fresh.*c.get)() == c.value ? 1 : 0);
  }
  grid->SetMajorEvery(-1);
  EXPECT_EQ(grid->MajorEvery(), 10);
  grid->SetMajorEvery(0);
  EXPECT_EQ(grid->MajorEvery(), 0);
  EXPECT_EQ(counter.changes, 1);
}

// Through the change reports, as the camera's reach its view.
TEST_F(GridSettings, EveryChangeRedrawsTheViewOnceItsWindowExists) {
  grid->SetView(view);
  EXPECT_EQ(RedrawsOf(view->WindowHandle()), 0) << "a view without a window is not made one";
  ShowView();
  grid->SetLineColor(plat::clWhite);
  EXPECT_EQ(Redraws(), 1);
  grid->SetLineColor(plat::clWhite);
  grid->SetFading(false);
  grid->SetSpacing(2.0F);
  EXPECT_EQ(Redraws(), 3);
  EXPECT_EQ(counter.changes, 4);
  // Leaving the view redraws it without the grid.
  grid->SetView(nullptr);
  EXPECT_EQ(Redraws(), 4);
}

// A plain form: only the registry names the grid's class.
TEST_F(GridSettings, ADescriptionCarriesEverySettingAndReadsBackToTheSameText) {
  RegisterComponentClasses();
  form->SetName("Form2");
  view->SetName("View1");
  grid->SetView(view);
  grid->SetSpacing(0.5F);
  grid->SetMajorEvery(4);
  grid->SetLineColor(plat::clWhite);
  grid->SetMajorColor(static_cast<plat::TColor>(0x123456));
  grid->SetExtent(3.0F);
  grid->SetFading(false);
  grid->SetFadeDistance(12.5F);
  const std::string text = plat::WriteDescription(*form);
  EXPECT_NE(text.find("  object Grid1: TOGLGrid\n"
                      "    View = View1\n"
                      "    Spacing = 0.5\n"
                      "    MajorEvery = 4\n"
                      "    LineColor = clWhite\n"
                      "    MajorColor = $00123456\n"
                      "    Extent = 3.0\n"
                      "    Fading = False\n"
                      "    FadeDistance = 12.5\n"
                      "  end\n"),
            std::string::npos)
      << text;
  plat::Free(form);

  auto* read = new plat::TForm(&application());
  plat::ReadDescription(*read, text, "grid");
  const auto* g = dynamic_cast<TOGLGrid*>(read->FindComponent("Grid1"));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->View(), read->FindComponent("View1"));
  EXPECT_EQ(g->MajorColor(), static_cast<plat::TColor>(0x123456));
  EXPECT_FALSE(g->Fading());
  EXPECT_EQ(plat::WriteDescription(*read), text);
}

// The defaults that have a storage default are left out; the singles are written, being not zero.
TEST_F(GridSettings, ADefaultGridIsWrittenWithItsViewAndItsDistancesOnly) {
  RegisterComponentClasses();
  view->SetName("View1");
  grid->SetView(view);
  const std::string text = plat::WriteDescription(*form);
  EXPECT_NE(text.find("  object Grid1: TOGLGrid\n"
                      "    View = View1\n"
                      "    Spacing = 1.0\n"
                      "    Extent = 10.0\n"
                      "    FadeDistance = 20.0\n"
                      "  end\n"),
            std::string::npos)
      << text;
}

TEST_F(GridSettings, AViewDestroyedFirstIsForgotten) {
  grid->SetView(view);
  ShowView();
  plat::Free(view);
  EXPECT_EQ(grid->View(), nullptr);
  grid->SetExtent(2.0F);
  EXPECT_EQ(counter.changes, 2);
}

}  // namespace
}  // namespace ogl::testing
