// The demo at the screen's resolution: its description was laid out at 120 pixels per inch,
// so at Xft.dpi 96 or 120 it keeps its stored geometry exactly, and above that window and
// view grow by dpi / 120, each edge rounded to the nearest pixel: at 192 the window is
// 696 by 480 at (382, 195), the view 475 by 398 at (13, 13), and its frame that size. A form
// built in code (CodeForm.cpp: 400 by 300 at (100, 100), an alClient view) is laid out at 96
// and grows by dpi / 96 in the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "DemoRun.h"
#include "DrawEvents.h"
#include "XProbe.h"

namespace demotest {
namespace {

struct ResolutionCase {
  std::string (*program)();
  const char* title;
  int dpi;
  xprobe::Geometry form;
  xprobe::Geometry view;
};

std::string CodeFormExecutable() {
  const char* path = std::getenv("OGL_TEST_CODE_FORM");
  return path != nullptr ? path : "";
}

class DemoResolution : public ::testing::TestWithParam<ResolutionCase> {
 protected:
  void TearDown() override { xprobe::SetResources(connection_.display(), ""); }
  xprobe::Connection connection_;
};

TEST_P(DemoResolution, WindowAndViewAreScaledOnlyAboveTheStoredResolution) {
  const ResolutionCase c = GetParam();
  Display* display = connection_.display();
  ASSERT_FALSE(c.program().empty()) << "the program's variable is not set";
  xprobe::SetResources(display, "Xft.dpi:\t" + std::to_string(c.dpi) + "\n");
  DemoRun demo(c.program(), "", {"OGL_SWAP_GEOMETRY=1"});
  ASSERT_TRUE(demo.WaitForSwaps(1, std::chrono::seconds(10))) << demo.Output();
  const auto form = xprobe::WaitForWindowByTitle(display, c.title, std::chrono::seconds(5));
  ASSERT_TRUE(form);
  EXPECT_EQ(xprobe::ScreenGeometry(display, *form), c.form);
  const std::vector<Window> children = xprobe::Children(display, *form);
  ASSERT_EQ(children.size(), 1U);
  EXPECT_EQ(xprobe::GeometryInParent(display, children[0]), c.view);
  const std::vector<DrawEvent> events = ParseDrawEvents(demo.LogLines());
  const auto frame = std::find_if(events.begin(), events.end(),
                                  [](const DrawEvent& e) { return e.kind == DrawEvent::Kind::Geometry; });
  ASSERT_NE(frame, events.end());
  EXPECT_EQ(frame->viewportWidth, c.view.width);
  EXPECT_EQ(frame->viewportHeight, c.view.height);
}

const auto kDpiName = [](const auto& info) { return std::to_string(info.param.dpi); };

INSTANTIATE_TEST_SUITE_P(
    Dpi, DemoResolution,
    ::testing::Values(ResolutionCase{DemoExecutable, "Form1", 96, {239, 122, 435, 300}, {8, 8, 297, 249}},
                      ResolutionCase{DemoExecutable, "Form1", 120, {239, 122, 435, 300}, {8, 8, 297, 249}},
                      ResolutionCase{DemoExecutable, "Form1", 144, {287, 146, 522, 360}, {10, 10, 356, 298}},
                      ResolutionCase{DemoExecutable, "Form1", 192, {382, 195, 696, 480}, {13, 13, 475, 398}}),
    kDpiName);

INSTANTIATE_TEST_SUITE_P(
    CodeFormDpi, DemoResolution,
    ::testing::Values(ResolutionCase{CodeFormExecutable, "Code form", 96, {100, 100, 400, 300}, {0, 0, 400, 300}},
                      ResolutionCase{CodeFormExecutable, "Code form", 144, {150, 150, 600, 450}, {0, 0, 600, 450}},
                      ResolutionCase{CodeFormExecutable, "Code form", 192, {200, 200, 800, 600}, {0, 0, 800, 600}}),
    kDpiName);

}  // namespace
}  // namespace demotest
