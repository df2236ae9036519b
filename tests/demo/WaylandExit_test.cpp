// How the demo ends under weston: the compositor's close request gives status 0 at once; a
// compositor that goes away gives status 1 and one line.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>

#include "DemoRun.h"
#include "WaylandScreen.h"

namespace demotest {
namespace {

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(WaylandDemoExit, TheCompositorsCloseRequestEndsItWithStatusZeroWithinASecond) {
  DemoRun demo(DemoExecutable());
  ASSERT_TRUE(demo.WaitForSwaps(1, std::chrono::seconds(10))) << demo.Output();
  CompositorCommand("close Form1");
  const auto status = demo.process().WaitForExit(std::chrono::seconds(1));
  ASSERT_TRUE(status) << "still running a second after the close request";
  EXPECT_EQ(*status, 0) << demo.Output();
}

// Run alone under its own compositor, which it kills.
TEST(WaylandDemoExit, LosingTheCompositorEndsItWithStatusOneAndOneLine) {
  const char* compositor = std::getenv("OGL_TEST_COMPOSITOR_PID");
  ASSERT_NE(compositor, nullptr) << "run under with-weston.sh";
  DemoRun demo(DemoExecutable());
  ASSERT_TRUE(demo.WaitForSwaps(3, std::chrono::seconds(10))) << demo.Output();
  kill(static_cast<pid_t>(std::atol(compositor)), SIGKILL);
  const auto status = demo.process().WaitForExit(std::chrono::seconds(5));
  ASSERT_TRUE(status) << "still running five seconds after the compositor went";
  EXPECT_EQ(*status, 1);
  const std::string output = demo.Output();
  EXPECT_EQ(Lines(output), 1U) << output;
  EXPECT_NE(output.find("Wayland"), std::string::npos) << output;
}

}  // namespace
}  // namespace demotest
