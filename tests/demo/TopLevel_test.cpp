// The demo's main window as a window manager sees it: WM_CLASS (the program and the form's
// class), _NET_WM_PID, WM_HINTS that take the focus; under openbox its frame's outer size
// and place are the stored ones (_NET_FRAME_EXTENTS), and the constraints of a window keep
// it from being made smaller, by the window manager or, without one, by the program.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "DemoRun.h"
#include "WindowManager.h"
#include "XProbe.h"

namespace demotest {
namespace {

class DemoTopLevel : public ::testing::Test {
 protected:
  Window StartAndFind(DemoRun& demo) {
    EXPECT_TRUE(demo.WaitForSwaps(1, std::chrono::seconds(10))) << demo.Output();
    const auto form = xprobe::WaitForWindowByTitle(connection_.display(), "Form1", std::chrono::seconds(5));
    EXPECT_TRUE(form);
    return form.value_or(0);
  }

  ScratchFolder folder_;
  xprobe::Connection connection_;
};

TEST_F(DemoTopLevel, TellsTheWindowManagerWhoItIs) {
  DemoRun demo(DemoExecutable());
  const Window form = StartAndFind(demo);
  ASSERT_NE(form, 0U);
  Display* display = connection_.display();
  EXPECT_EQ(xprobe::ClassHint(display, form), (std::pair<std::string, std::string>{"ogldemo", "TForm1"}));
  EXPECT_EQ(xprobe::CardinalProperty(display, form, "_NET_WM_PID"), std::vector<long>{demo.process().pid()});
  EXPECT_TRUE(xprobe::TakesInputFocus(display, form));
}

TEST_F(DemoTopLevel, UnderAWindowManagerTheFramesOuterBoundsAreTheStoredOnes) {
  const WindowManager manager(folder_.File("openbox.log"));
  DemoRun demo(DemoExecutable());
  const Window form = StartAndFind(demo);
  ASSERT_NE(form, 0U);
  Display* display = connection_.display();
  const std::vector<long> frame = xprobe::CardinalProperty(display, form, "_NET_FRAME_EXTENTS");
  ASSERT_EQ(frame.size(), 4U);
  EXPECT_GT(frame[2], 0) << "openbox gives the window a title bar";
  const auto outer = [&] {
    const xprobe::Geometry client = xprobe::ScreenGeometry(display, form);
    return xprobe::Geometry{client.x - static_cast<int>(frame[0]), client.y - static_cast<int>(frame[2]),
                            client.width + static_cast<int>(frame[0] + frame[1]),
                            client.height + static_cast<int>(frame[2] + frame[3])};
  };
  // The window manager may still be placing the frame when the first frame is drawn.
  const xprobe::Geometry stored{239, 122, 435, 300};
  for (int i = 0; i < 100 && outer() != stored; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(outer(), stored);
  EXPECT_EQ(xprobe::GeometryInParent(display, xprobe::Children(display, form).at(0)),
            (xprobe::Geometry{8, 8, 297, 249}));
}

class DemoTopLevelConstraints : public DemoTopLevel, public ::testing::WithParamInterface<bool> {};

TEST_P(DemoTopLevelConstraints, AWindowIsNotMadeSmallerThanItsConstraints) {
  std::optional<WindowManager> manager;
  if (GetParam()) manager.emplace(folder_.File("openbox.log"));
  DemoRun demo(ConstrainedDemoExecutable());
  const Window form = StartAndFind(demo);
  ASSERT_NE(form, 0U);
  Display* display = connection_.display();
  std::vector<long> frame = xprobe::CardinalProperty(display, form, "_NET_FRAME_EXTENTS");
  frame.resize(4, 0);
  const xprobe::SizeHints hints = xprobe::NormalSizeHints(display, form);
  EXPECT_EQ(hints.minWidth + frame[0] + frame[1], 400);
  EXPECT_EQ(hints.minHeight + frame[2] + frame[3], 280);
  xprobe::Resize(display, form, 200, 100);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const xprobe::Geometry client = xprobe::ScreenGeometry(display, form);
  EXPECT_EQ(client.width + frame[0] + frame[1], 400);
  EXPECT_EQ(client.height + frame[2] + frame[3], 280);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, DemoTopLevelConstraints, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

}  // namespace
}  // namespace demotest
