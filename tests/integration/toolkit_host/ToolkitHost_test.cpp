// A toolkit host example (GTK, Qt: OGL_TEST_HOST, its window's title OGL_TEST_HOST_TITLE) as
// a person sees it, on Xvfb with openbox, or with no window manager at all when
// OGL_TEST_NO_WINDOW_MANAGER is set (a kiosk, a bare X server): the view fills the toolkit's area beside the panel
// (its window inside the area's, at its place and size), a drag turns the picture, a
// toolkit button changes the view's background, a resize of the host gives a whole frame at
// the new size, and closing the host's window ends it with status 0 and no error.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "HostRun.h"
#include "WindowManager.h"
#include "XProbe.h"

namespace {

using namespace std::chrono_literals;

constexpr int kPanelWidth = 160;  // the example's side panel
constexpr xprobe::Rgb kFirstBackground{24, 24, 40};
constexpr xprobe::Rgb kSecondBackground{40, 96, 40};

using hosttest::Env;
using hosttest::Said;
using hosttest::WaitUntil;

class ToolkitHostTest : public ::testing::Test {
 protected:
  ToolkitHostTest()
      : windowManager_(Env("OGL_TEST_NO_WINDOW_MANAGER").empty()
                           ? std::make_unique<demotest::WindowManager>(OutputPath() + ".openbox")
                           : nullptr),
        host_({Env("OGL_TEST_HOST")}, {"OGL_PLATFORM=x11"}, OutputPath()) {
    const auto found = xprobe::WaitForWindowByTitle(display(), Env("OGL_TEST_HOST_TITLE"), 20s);
    if (!found) throw std::runtime_error("the host's window did not come");
    window_ = *found;
  }

  static std::string OutputPath() { return Env("OGL_TEST_OUTPUT"); }
  Display* display() const { return connection_.display(); }
  [[nodiscard]] xprobe::Geometry Client() const { return xprobe::GeometryInParent(display(), window_); }
  [[nodiscard]] xprobe::Rgb At(int x, int y) const { return xprobe::ScreenPixel(display(), window_, x, y); }

  // The window inside the host's area: the form's, with the view's below it.
  std::optional<xprobe::Geometry> HostedWindow() const {
    for (const Window area : xprobe::Children(display(), window_)) {
      for (const Window ours : xprobe::Children(display(), area)) {
        const xprobe::Geometry inArea = xprobe::GeometryInParent(display(), ours);
        if (!xprobe::Children(display(), ours).empty()) return inArea;
      }
    }
    return std::nullopt;
  }

  // The view's whole picture, row by row, for telling one picture from another.
  std::vector<xprobe::Rgb> ViewPicture() const {
    const xprobe::Geometry client = Client();
    const std::vector<xprobe::Rgb> all = xprobe::ScreenPixels(display(), window_);
    std::vector<xprobe::Rgb> view;
    for (int y = 0; y < client.height; ++y) {
      for (int x = 0; x < client.width - kPanelWidth; ++x) view.push_back(all[y * client.width + x]);
    }
    return view;
  }

  // The view shows `background` in its four corners, the cube in its middle, and the panel
  // begins right after it.
  bool ShowsWholeFrame(const xprobe::Rgb& background) const {
    const xprobe::Geometry c = Client();
    const int right = c.width - kPanelWidth - 1;
    return At(1, 1) == background && At(right, 1) == background && At(1, c.height - 2) == background &&
           At(right, c.height - 2) == background && At(right / 2, c.height / 2) != background &&
           At(right + 2, c.height / 2) != background;
  }

  void Drag(int fromX, int fromY, int toX, int toY) {
    constexpr int kSteps = 8;
    xprobe::MovePointerTo(display(), window_, fromX, fromY);
    xprobe::PressButton(display(), 1, true);
    for (int step = 1; step <= kSteps; ++step) {
      xprobe::MovePointerTo(display(), window_, fromX + (toX - fromX) * step / kSteps,
                            fromY + (toY - fromY) * step / kSteps);
      std::this_thread::sleep_for(15ms);
    }
    xprobe::PressButton(display(), 1, false);
  }

  void Click(int x, int y) {
    xprobe::MovePointerTo(display(), window_, x, y);
    xprobe::PressButton(display(), 1, true);
    xprobe::PressButton(display(), 1, false);
  }

  std::unique_ptr<demotest::WindowManager> windowManager_;  // none on a bare server
  demotest::ChildProcess host_;
  xprobe::Connection connection_;
  Window window_ = 0;
};

TEST_F(ToolkitHostTest, TheViewLivesInTheHostAndFollowsItsInputSizeAndClose) {
  ASSERT_TRUE(WaitUntil([&] { return ShowsWholeFrame(kFirstBackground); }, 10s)) << "no frame beside the panel";
  const xprobe::Geometry client = Client();
  EXPECT_EQ(HostedWindow(), (xprobe::Geometry{0, 0, client.width - kPanelWidth, client.height}));

  const std::vector<xprobe::Rgb> before = ViewPicture();
  const int middleX = (client.width - kPanelWidth) / 2;
  Drag(middleX, client.height / 2, middleX + 120, client.height / 2 + 20);
  EXPECT_TRUE(WaitUntil([&] { return ViewPicture() != before; }, 5s)) << "the drag did not turn the picture";

  Click(client.width - kPanelWidth / 2, 20);  // the Background button, the panel's first
  EXPECT_TRUE(WaitUntil([&] { return ShowsWholeFrame(kSecondBackground); }, 5s)) << "the button changed nothing";

  xprobe::Resize(display(), window_, 820, 520);
  ASSERT_TRUE(WaitUntil([&] { return Client().width == 820 && Client().height == 520; }, 5s));
  EXPECT_TRUE(WaitUntil([&] { return ShowsWholeFrame(kSecondBackground); }, 5s)) << "no whole frame at the new size";
  EXPECT_EQ(HostedWindow(), (xprobe::Geometry{0, 0, 820 - kPanelWidth, 520}));

  xprobe::SendDeleteWindow(display(), window_);
  EXPECT_EQ(host_.WaitForExit(10s), std::optional<int>(0));
  // Everything the library says starts with "ogl: "; Xlib's own handler says "X Error".
  const std::string said = Said();
  EXPECT_EQ(said.find("ogl: "), std::string::npos) << said;
  EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
}

}  // namespace
