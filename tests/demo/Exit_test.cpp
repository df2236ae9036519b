// How the demo ends: a close request from the window manager gives status 0 at once; a
// server that goes away, or one that was never there when X11 is forced, gives status 1 and
// a one-line message; left to choose, it runs headless instead and says why.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>

#include "DemoRun.h"
#include "PrivateXServer.h"
#include "XProbe.h"

namespace demotest {
namespace {

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(DemoExit, DeleteWindowRequestEndsItWithStatusZeroWithinASecond) {
  DemoRun demo(DemoExecutable());
  ASSERT_TRUE(demo.WaitForSwaps(1, std::chrono::seconds(10))) << demo.Output();
  xprobe::Connection connection;
  const auto form = xprobe::FindWindowByTitle(connection.display(), "Form1");
  ASSERT_TRUE(form);

  xprobe::SendDeleteWindow(connection.display(), *form);
  const auto status = demo.process().WaitForExit(std::chrono::seconds(1));
  ASSERT_TRUE(status) << "still running a second after WM_DELETE_WINDOW";
  EXPECT_EQ(*status, 0) << demo.Output();
}

TEST(DemoExit, LosingTheServerEndsItWithStatusOneAndOneLine) {
  ScratchFolder folder;
  std::optional<DemoRun> demo;
  {
    PrivateXServer server(folder.File("xvfb.log"));
    demo.emplace(DemoExecutable(), "", std::vector<std::string>{"DISPLAY=" + server.name()});
    ASSERT_TRUE(demo->WaitForSwaps(3, std::chrono::seconds(10))) << demo->Output();
    server.process().Signal(SIGTERM);
  }
  const auto status = demo->process().WaitForExit(std::chrono::seconds(5));
  ASSERT_TRUE(status) << "still running five seconds after the server went";
  EXPECT_EQ(*status, 1);
  const std::string output = demo->Output();
  EXPECT_EQ(Lines(output), 1U) << output;
  EXPECT_GT(output.size(), 1U);
}

TEST(DemoExit, UnreachableDisplayOfTheForcedX11GivesStatusOneAndAMessageNamingIt) {
  ASSERT_THROW(xprobe::Connection(":999"), std::runtime_error) << "display :999 must not exist for this test";
  DemoRun demo(DemoExecutable(), "", {"DISPLAY=:999", "OGL_PLATFORM=x11"});
  const auto status = demo.process().WaitForExit(std::chrono::seconds(5));
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 1);
  const std::string output = demo.Output();
  EXPECT_EQ(Lines(output), 1U) << output;
  EXPECT_NE(output.find(":999"), std::string::npos) << output;
}

TEST(DemoExit, UnreachableDisplayFallsBackToHeadlessSayingWhy) {
  ASSERT_THROW(xprobe::Connection(":999"), std::runtime_error) << "display :999 must not exist for this test";
  DemoRun demo(DemoExecutable(), "", {"DISPLAY=:999", "OGL_HEADLESS_FRAMES=3"});
  const auto status = demo.process().WaitForExit(std::chrono::seconds(5));
  ASSERT_TRUE(status) << "still running five seconds after it was to draw three frames";
  EXPECT_EQ(*status, 0);
  // One line, naming every backend tried before, in table order (Wayland first, where built).
  const std::string output = demo.Output();
  EXPECT_EQ(Lines(output), 1U) << output;
  EXPECT_TRUE(output.starts_with("ogl: ")) << output;
  EXPECT_TRUE(output.ends_with("x11: cannot open X display \":999\"; using headless\n")) << output;
}

}  // namespace
}  // namespace demotest
