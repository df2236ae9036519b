// The demo on a display without any OpenGL visual: an X server without GLX, and an 8-bit
// PseudoColor screen (where Xvfb offers no GLX either). The main window shows with the view
// erased to its colour, the program runs until it is closed, and it ends with status 0.
// A process that cannot load the GLX driver of a display that has one says so.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "ChildProcess.h"
#include "DemoRun.h"
#include "PrivateXServer.h"
#include "XProbe.h"

namespace demotest {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool kUnderSanitizers = true;
#else
constexpr bool kUnderSanitizers = false;
#endif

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

// With every file descriptor in use the display has OpenGL but the process cannot load its
// GLX driver: that is not a display without OpenGL, and it is said.
TEST(DemoWithoutDescriptors, SaysThatItsOpenGLCannotBeLoaded) {
  if (kUnderSanitizers) GTEST_SKIP() << "the sanitizers' own checks open files, which four descriptors do not allow";
  ScratchFolder folder;
  PrivateXServer server(folder.File("xvfb.log"));
  // Only standard input, output and error are left open, and the X connection takes the last.
  const char* script = "for fd in 3 4 5 6 7 8 9; do eval \"exec $fd>&-\"; done; ulimit -n 4 && exec \"$0\"";
  ChildProcess demo({"sh", "-c", script, DemoExecutable()}, {"DISPLAY=" + server.name()}, folder.File("output.txt"));
  const std::string expected = "ogl: x11: no OpenGL on display " + server.name() +
                               ": every file descriptor is in use (the limit is 4), so the GLX client cannot load its "
                               "driver\n";
  std::string output;
  for (int i = 0; i < 100 && output.find(expected) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream file(folder.File("output.txt"));
    output.assign(std::istreambuf_iterator<char>(file), {});
  }
  EXPECT_EQ(output, expected);
  EXPECT_FALSE(demo.WaitForExit(std::chrono::milliseconds(0))) << "it ended by itself";
}

INSTANTIATE_TEST_SUITE_P(Displays, DemoWithoutGLVisual,
                         ::testing::Values(Display{"NoGLX", {"-screen", "0", "1024x768x24", "-extension", "GLX"}},
                                           Display{"PseudoColor8", {"-screen", "0", "1024x768x8"}}),
                         [](const ::testing::TestParamInfo<Display>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace demotest
