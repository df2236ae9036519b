// The demo on a display without any OpenGL visual: an X server without GLX, and an 8-bit
// PseudoColor screen (where Xvfb offers no GLX either). The main window shows with the view
// erased to its colour, the program runs until it is closed, and it ends with status 0.
#include <gtest/gtest.h>

#include <thread>

#include "DemoRun.h"
#include "PrivateXServer.h"
#include "XProbe.h"

namespace demotest {
namespace {

struct Display {
  const char* name;
  std::vector<std::string> options;
};

class DemoWithoutGLVisual : public ::testing::TestWithParam<Display> {};

TEST_P(DemoWithoutGLVisual, ShowsFormOneWithItsErasedViewAndRunsUntilClosed) {
  ScratchFolder folder;
  PrivateXServer server(folder.File("xvfb.log"), GetParam().options);
  DemoRun demo(DemoExecutable(), "", {"DISPLAY=" + server.name()});
  xprobe::Connection connection(server.name().c_str());
  const auto form = xprobe::WaitForWindowByTitle(connection.display(), "Form1", std::chrono::seconds(10));
  ASSERT_TRUE(form) << demo.Output();
  // The view (clWindow, white) at 8, 8 of the form's client area (clBtnFace, 0xF0F0F0).
  const xprobe::Rgb white{255, 255, 255};
  const xprobe::Rgb face{240, 240, 240};
  bool erased = false;
  for (int i = 0; i < 100 && !erased; ++i) {
    erased = xprobe::ScreenPixel(connection.display(), *form, 150, 130) == white &&
             xprobe::ScreenPixel(connection.display(), *form, 400, 280) == face;
    if (!erased) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(erased) << "view " << xprobe::ScreenPixel(connection.display(), *form, 150, 130).red << ", form "
                      << xprobe::ScreenPixel(connection.display(), *form, 400, 280).red;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_FALSE(demo.process().WaitForExit(std::chrono::milliseconds(0))) << "it ended by itself: " << demo.Output();
  xprobe::SendDeleteWindow(connection.display(), *form);
  const auto status = demo.process().WaitForExit(std::chrono::seconds(2));
  ASSERT_TRUE(status) << "still running after WM_DELETE_WINDOW";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(demo.Output(), "") << "nothing is shown of the failed context";
}

INSTANTIATE_TEST_SUITE_P(Displays, DemoWithoutGLVisual,
                         ::testing::Values(Display{"NoGLX", {"-screen", "0", "1024x768x24", "-extension", "GLX"}},
                                           Display{"PseudoColor8", {"-screen", "0", "1024x768x8"}}),
                         [](const ::testing::TestParamInfo<Display>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace demotest
