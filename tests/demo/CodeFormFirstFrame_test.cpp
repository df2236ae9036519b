// The form built in code (an alClient view, a static scene), with openbox and without: the
// first frame on the screen is the one a redraw of the same state shows, and the view fills
// the client area that the window manager's frame leaves of the form's outer size.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "DemoRun.h"
#include "WindowManager.h"
#include "XProbe.h"

namespace demotest {
namespace {

using namespace std::chrono_literals;

// Waits until the window has kept its place and size for a while: a window manager may
// still be framing and placing it.
xprobe::Geometry SettledGeometry(Display* display, Window window) {
  xprobe::Geometry last = xprobe::ScreenGeometry(display, window);
  for (int still = 0, round = 0; still < 10 && round < 150; ++round) {
    std::this_thread::sleep_for(20ms);
    const xprobe::Geometry now = xprobe::ScreenGeometry(display, window);
    still = now == last ? still + 1 : 0;
    last = now;
  }
  return last;
}

class CodeFormFirstFrame : public ::testing::TestWithParam<bool> {
 protected:
  ScratchFolder folder_;
};

TEST_P(CodeFormFirstFrame, IsTheFrameThatARedrawShows) {
  std::optional<WindowManager> manager;
  if (GetParam()) manager.emplace(folder_.File("openbox.log"));
  DemoRun program(CodeFormExecutable());
  ASSERT_TRUE(program.WaitForSwaps(1, 10s)) << program.Output();
  const xprobe::Connection connection;
  Display* display = connection.display();
  const auto form = xprobe::WaitForWindowByTitle(display, "Code form", 5s);
  ASSERT_TRUE(form);
  const Window view = xprobe::Children(display, *form).at(0);
  const xprobe::Geometry client = SettledGeometry(display, *form);
  EXPECT_EQ(client.height < 300, GetParam()) << "openbox's frame takes rows off the outer height, and only it";
  EXPECT_EQ(xprobe::GeometryInParent(display, view), (xprobe::Geometry{0, 0, client.width, client.height}));
  ASSERT_EQ(program.Swaps().size(), 1U) << "a static scene: the first frame is still the one on the screen";
  const std::vector<xprobe::Rgb> first = xprobe::ScreenPixels(display, view);

  xprobe::ExposeArea(display, xprobe::Children(display, view).at(0), {0, 0, client.width, client.height});
  ASSERT_TRUE(program.WaitForSwaps(2, 5s));
  std::this_thread::sleep_for(100ms);
  const std::vector<xprobe::Rgb> redrawn = xprobe::ScreenPixels(display, view);

  const xprobe::Rgb background{0, 0, 64};
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const xprobe::Rgb& p) { return p != background; }))
      << "no scene in the first frame";
  EXPECT_TRUE(first == redrawn) << "the first frame differs from a redraw of the same state";
}

INSTANTIATE_TEST_SUITE_P(WindowManager, CodeFormFirstFrame, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

}  // namespace
}  // namespace demotest
