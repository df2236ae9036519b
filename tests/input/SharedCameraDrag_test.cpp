// Two views on one camera on a private Xvfb, driven by XTest: a drag over the left view, whose
// controller turns the camera that reports to the right view, repaints both, each with the
// turned camera, and the left view's picture on the screen changes.
#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ProbeRun.h"
#include "XProbe.h"

namespace inputprobe {
namespace {

using namespace std::chrono_literals;

// The yaw of the last frame of `view` ("Left" or "Right") in the probe's lines.
std::optional<double> LastYaw(const std::vector<std::string>& lines, const std::string& view) {
  const std::string format = "Paint " + view + " %lf";
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    double yaw = 0.0;
    if (std::sscanf(line->c_str(), format.c_str(), &yaw) == 1) return yaw;
  }
  return std::nullopt;
}

TEST(SharedCameraDragTest, ADragOverTheViewThatIsNotTheCamerasListenerRepaintsBothViews) {
  const char* program = std::getenv("OGL_TEST_SHARED_CAMERA_PROBE");
  ASSERT_NE(program, nullptr) << "OGL_TEST_SHARED_CAMERA_PROBE names the probe";
  xprobe::Connection connection;
  Display* display = connection.display();
  xprobe::MovePointerTo(display, xprobe::RootWindowOf(display), 1000, 700);
  ProbeRun probe(program, {});
  const auto form = xprobe::WaitForWindowByTitle(display, "SharedCameraProbe", 10s);
  ASSERT_TRUE(form);
  Window left = 0;
  for (const Window child : xprobe::Children(display, *form)) {
    if (xprobe::GeometryInParent(display, child).x == 0) left = child;
  }
  ASSERT_NE(left, 0U);
  ASSERT_TRUE(probe.WaitFor("Paint Left 0.000000", 10s));
  ASSERT_TRUE(probe.WaitFor("Paint Right 0.000000", 10s));
  probe.Drain(200ms);
  const std::vector<xprobe::Rgb> before = xprobe::ScreenPixels(display, left);
  probe.Clear();
  xprobe::MovePointerTo(display, left, 120, 120);
  xprobe::PressButton(display, 1, true);
  for (int step = 1; step <= 5; ++step) {
    std::this_thread::sleep_for(5ms);
    xprobe::MovePointerTo(display, left, 120 + 6 * step, 120);
  }
  xprobe::PressButton(display, 1, false);
  probe.Drain(500ms);
  const std::optional<double> leftYaw = LastYaw(probe.Lines(), "Left");
  const std::optional<double> rightYaw = LastYaw(probe.Lines(), "Right");
  ASSERT_TRUE(leftYaw) << "the dragged view drew no frame: " << ::testing::PrintToString(probe.Lines());
  ASSERT_TRUE(rightYaw) << ::testing::PrintToString(probe.Lines());
  EXPECT_NE(*leftYaw, 0.0);
  EXPECT_EQ(*leftYaw, *rightYaw) << "both show the camera where the drag left it";
  EXPECT_NE(xprobe::ScreenPixels(display, left), before) << "the dragged view's picture changed";
}

}  // namespace
}  // namespace inputprobe
