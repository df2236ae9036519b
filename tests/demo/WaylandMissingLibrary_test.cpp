// The demo under weston on a machine that lacks one of the Wayland backend's libraries (the
// tests' preload hides it from the loader): the backend choice names the library, and the
// program ends with status 1 and that one line, or falls back to the headless backend when the
// environment asks for it. Without libdecor alone it runs on Wayland and says so once. Run
// with the hiding preload in LD_PRELOAD.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DemoRun.h"
#include "WaylandScreen.h"

namespace demotest {
namespace {

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class WaylandMissingLibrary : public ::testing::TestWithParam<const char*> {};

TEST_P(WaylandMissingLibrary, EndsWithStatusOneAndTheReasonInOneLine) {
  const std::string library = GetParam();
  DemoRun demo(DemoExecutable(), "", {"OGL_TEST_HIDDEN_LIBRARIES=" + library});
  const auto status = demo.process().WaitForExit(std::chrono::seconds(10));
  ASSERT_TRUE(status) << "still running with " << library << " hidden";
  EXPECT_EQ(*status, 1) << demo.Output();
  const std::string output = demo.Output();
  EXPECT_EQ(Lines(output), 1U) << output;
  EXPECT_NE(output.find("wayland: " + library + " not found; "), std::string::npos) << output;
  EXPECT_TRUE(demo.Swaps().empty()) << output;
}

INSTANTIATE_TEST_SUITE_P(EachLibrary, WaylandMissingLibrary,
                         ::testing::Values("libwayland-client.so.0", "libwayland-egl.so.1", "libwayland-cursor.so.0",
                                           "libxkbcommon.so.0", "libcairo.so.2"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

TEST(WaylandMissingClientLibrary, FallsBackToTheHeadlessBackendWhenAskedAndSaysWhyOnce) {
  DemoRun demo(DemoExecutable(), "", {"OGL_TEST_HIDDEN_LIBRARIES=libwayland-client.so.0", "OGL_HEADLESS_FRAMES=5"});
  const auto status = demo.process().WaitForExit(std::chrono::seconds(20));
  ASSERT_TRUE(status) << "still running after 20 s";
  EXPECT_EQ(*status, 0) << demo.Output();
  const std::string output = demo.Output();
  EXPECT_EQ(Lines(output), 1U) << output;
  EXPECT_NE(output.find("wayland: libwayland-client.so.0 not found; "), std::string::npos) << output;
  EXPECT_NE(output.find("; using headless"), std::string::npos) << output;
}

// weston offers no xdg-decoration: the windows have none.
TEST(WaylandWithoutLibdecor, ShowsItsFramesSaysSoOnceAndEndsWithStatusZeroOnTheCloseRequest) {
  DemoRun demo(DemoExecutable(), "", {"OGL_TEST_HIDDEN_LIBRARIES=libdecor-0.so.0"});
  ASSERT_TRUE(demo.WaitForSwaps(20, std::chrono::seconds(10))) << demo.Output();
  CompositorCommand("close Form1");
  const auto status = demo.process().WaitForExit(std::chrono::seconds(1));
  ASSERT_TRUE(status) << "still running a second after the close request";
  EXPECT_EQ(*status, 0) << demo.Output();
  EXPECT_EQ(demo.Output(), "ogl: wayland: libdecor-0.so.0 not found; the windows have no decorations\n");
}

}  // namespace
}  // namespace demotest
