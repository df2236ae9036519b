// The demo's windows as the X server holds them: Form1 at its stored place and size, the
// view GL1 its only child at (8, 8) with 297 by 249 pixels, showing the green background.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "RunningDemo.h"
#include "XProbe.h"

namespace xprobe {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Geometry. A failed comparison then reads like "(239, 122) 435 by 300".
void PrintTo(const Geometry& g, std::ostream* out) {
  *out << "(" << g.x << ", " << g.y << ") " << g.width << " by " << g.height;
}

void PrintTo(const Rgb& c, std::ostream* out) { *out << "(" << c.red << ", " << c.green << ", " << c.blue << ")"; }

}  // namespace xprobe

namespace demotest {
namespace {

class DemoWindow : public RunningDemo {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, which is why the tests dereference
  // form_ without checking it. The first buffer swap is awaited before the window is looked up, so
  // a frame has been drawn by the time a test reads the screen.
  void SetUp() override {
    ASSERT_TRUE(Demo().WaitForSwaps(1, std::chrono::seconds(10))) << Demo().Output();
    form_ = xprobe::WaitForWindowByTitle(connection_.display(), "Form1", std::chrono::seconds(5));
    ASSERT_TRUE(form_) << "no viewable window titled Form1";
  }

  xprobe::Connection connection_;
  std::optional<Window> form_;
};

TEST_F(DemoWindow, Form1IsATopLevelWindowAtItsStoredPlaceAndSize) {
  Display* display = connection_.display();
  const std::vector<Window> topLevel = xprobe::Children(display, xprobe::RootWindowOf(display));
  EXPECT_NE(std::find(topLevel.begin(), topLevel.end(), *form_), topLevel.end()) << "not a child of the root";
  EXPECT_EQ(xprobe::ScreenGeometry(display, *form_), (xprobe::Geometry{239, 122, 435, 300}));
}

TEST_F(DemoWindow, GL1IsTheOnlyChildAt8By8With297By249Pixels) {
  const std::vector<Window> children = xprobe::Children(connection_.display(), *form_);
  // Fatal on purpose: the next line indexes children[0], which must exist.
  ASSERT_EQ(children.size(), 1U);
  EXPECT_EQ(xprobe::GeometryInParent(connection_.display(), children[0]), (xprobe::Geometry{8, 8, 297, 249}));
}

TEST_F(DemoWindow, ScreenShowsTheGreenBackgroundInTheViewsCorners) {
  const Window view = xprobe::Children(connection_.display(), *form_).at(0);
  // The corners are taken one pixel in from the edge. In a view of 297 by 249 the last column is
  // 296 and the last row 248, so 295 and 247 are the matching insets on the far sides.
  for (const auto& [x, y] : {std::pair{1, 1}, {295, 1}, {1, 247}, {295, 247}}) {
    EXPECT_EQ(xprobe::ScreenPixel(connection_.display(), view, x, y), (xprobe::Rgb{0, 128, 0}))
        << "at (" << x << ", " << y << ")";
  }
}

}  // namespace
}  // namespace demotest
