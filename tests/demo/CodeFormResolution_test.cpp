// A form built in code at the screen's resolution: laid out at 96 pixels per inch, it keeps
// its pixels at Xft.dpi 96 and grows by dpi / 96 above it, window, view and first frame, as
// a form read from a description does (Resolution_test.cpp for the demo's).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "DemoRun.h"
#include "DrawEvents.h"
#include "XProbe.h"

namespace demotest {
namespace {

struct CodeFormCase {
  int dpi;
  xprobe::Geometry form;
  xprobe::Geometry view;
};

std::string CodeFormExecutable() {
  const char* path = std::getenv("OGL_TEST_CODE_FORM");
  return path != nullptr ? path : "";
}

class CodeFormResolution : public ::testing::TestWithParam<CodeFormCase> {
 protected:
  void TearDown() override { xprobe::SetResources(connection_.display(), ""); }
  xprobe::Connection connection_;
};

TEST_P(CodeFormResolution, WindowViewAndFrameGrowAboveNinetySixDotsPerInch) {
  const CodeFormCase c = GetParam();
  ASSERT_FALSE(CodeFormExecutable().empty()) << "OGL_TEST_CODE_FORM is not set";
  Display* display = connection_.display();
  xprobe::SetResources(display, "Xft.dpi:\t" + std::to_string(c.dpi) + "\n");
  DemoRun program(CodeFormExecutable(), "", {"OGL_SWAP_GEOMETRY=1"});
  ASSERT_TRUE(program.WaitForSwaps(1, std::chrono::seconds(10))) << program.Output();
  const auto form = xprobe::WaitForWindowByTitle(display, "Code form", std::chrono::seconds(5));
  ASSERT_TRUE(form);
  EXPECT_EQ(xprobe::ScreenGeometry(display, *form), c.form);
  const std::vector<Window> children = xprobe::Children(display, *form);
  ASSERT_EQ(children.size(), 1U);
  EXPECT_EQ(xprobe::GeometryInParent(display, children[0]), c.view);
  const std::vector<DrawEvent> events = ParseDrawEvents(program.LogLines());
  const auto frame = std::find_if(events.begin(), events.end(),
                                  [](const DrawEvent& e) { return e.kind == DrawEvent::Kind::Geometry; });
  ASSERT_NE(frame, events.end());
  EXPECT_EQ(frame->viewportWidth, c.view.width);
  EXPECT_EQ(frame->viewportHeight, c.view.height);
}

INSTANTIATE_TEST_SUITE_P(Dpi, CodeFormResolution,
                         ::testing::Values(CodeFormCase{96, {100, 100, 400, 300}, {0, 0, 400, 300}},
                                           CodeFormCase{144, {150, 150, 600, 450}, {0, 0, 600, 450}},
                                           CodeFormCase{192, {200, 200, 800, 600}, {0, 0, 800, 600}}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

}  // namespace
}  // namespace demotest
