// A form built in code with two views, alLeft and alClient (tests/demo/TwoViewForm.cpp), under
// a private headless weston, as the screen shows it: the first picture of the form has each
// view at its laid-out place and size, with its square in the middle, and equals pixel for
// pixel the picture after a redraw that changes nothing; after the compositor resizes the
// form, the screen shows the old picture until it shows the new one laid out whole; at output
// scale 2, where the form lays itself out again for the output's resolution, every picture
// shows the views side by side.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "DemoRun.h"
#include "WaylandScreen.h"

namespace demotest {
namespace {

using namespace std::chrono_literals;

const Rgb kLeftBackground{0, 0, 160};
const Rgb kRightBackground{160, 0, 0};
const Rgb kSquare{255, 255, 0};
constexpr int kLeftWidth = 160;

std::string TwoViewFormExecutable() {
  const char* path = std::getenv("OGL_TEST_TWO_VIEWS");
  if (path == nullptr || *path == '\0') throw std::runtime_error("OGL_TEST_TWO_VIEWS is not set");
  return path;
}

// The first picture of the screen that shows any of the form's views, taken as fast as the
// compositor gives them; nothing when none shows within five seconds.
std::optional<Image> FirstPictureWithAView() {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < deadline) {
    std::optional<Image> screen = TakeScreenshot();
    if (!screen) return std::nullopt;
    if (BoxOfColour(*screen, kLeftBackground) || BoxOfColour(*screen, kRightBackground)) return screen;
  }
  return std::nullopt;
}

// A picture once the compositor has shown what the program presented last: its output
// repaints at 60 Hz.
std::optional<Image> SettledPicture() {
  std::this_thread::sleep_for(200ms);
  return TakeScreenshot();
}

// The views of a client area of `width` by `height` whose top-left corner is the left view's,
// each with its square in the middle: true when the picture shows them so.
bool ViewsLaidOut(const Image& screen, int width, int height) {
  const auto left = BoxOfColour(screen, kLeftBackground);
  const auto right = BoxOfColour(screen, kRightBackground);
  if (!left || !right) return false;
  const Box leftWanted{left->x, left->y, kLeftWidth, height};
  const Box rightWanted{left->x + kLeftWidth, left->y, width - kLeftWidth, height};
  if (!(*left == leftWanted) || !(*right == rightWanted)) return false;
  for (const Box& view : {leftWanted, rightWanted}) {
    const auto square = BoxOfColour(Crop(screen, view), kSquare);
    if (!square) return false;
    const int slackX = view.width - square->width - 2 * square->x;
    const int slackY = view.height - square->height - 2 * square->y;
    if (std::abs(slackX) > 1 || std::abs(slackY) > 1) return false;
  }
  return true;
}

std::string Describe(const Image& screen) {
  std::ostringstream out;
  for (const auto& [name, colour] : {std::pair{"left view", kLeftBackground}, {"right view", kRightBackground}}) {
    const auto box = BoxOfColour(screen, colour);
    out << name << ": ";
    if (box) {
      out << "(" << box->x << ", " << box->y << ") " << box->width << " by " << box->height << "; ";
    } else {
      out << "not shown; ";
    }
  }
  return out.str();
}

class WaylandTwoViewForm : public ::testing::Test {
 protected:
  void TearDown() override {
    CompositorCommand("close Two views");
    EXPECT_EQ(run_.process().WaitForExit(10s), 0) << run_.Output();
  }

  DemoRun run_{TwoViewFormExecutable()};
};

TEST_F(WaylandTwoViewForm, TheFirstPictureHasTheViewsInPlaceAndEqualsARedraw) {
  ASSERT_TRUE(run_.WaitForSwaps(1, 10s)) << run_.Output();
  const auto first = FirstPictureWithAView();
  ASSERT_TRUE(first) << "the form's views never showed";
  EXPECT_TRUE(ViewsLaidOut(*first, 480, 360)) << Describe(*first);
  const auto left = BoxOfColour(*first, kLeftBackground);
  ASSERT_TRUE(left) << Describe(*first);
  const Box client{left->x, left->y, 480, 360};

  // The compositor asks for the window's own size: a new frame of everything, nothing changed.
  const std::size_t presented = run_.Swaps().size();
  CompositorCommand("configure Two views");
  ASSERT_TRUE(run_.WaitForSwaps(presented + 2, 10s)) << run_.Output();
  const auto redrawn = SettledPicture();
  ASSERT_TRUE(redrawn);
  EXPECT_TRUE(Crop(*first, client) == Crop(*redrawn, client))
      << "the first picture differs from a redraw; first: " << Describe(*first) << "redrawn: " << Describe(*redrawn);
}

TEST_F(WaylandTwoViewForm, AfterAResizeTheScreenShowsTheOldPictureUntilTheNewOneIsLaidOut) {
  ASSERT_TRUE(run_.WaitForSwaps(1, 10s)) << run_.Output();
  ASSERT_TRUE(FirstPictureWithAView());
  const auto before = SettledPicture();
  ASSERT_TRUE(before);
  ASSERT_TRUE(ViewsLaidOut(*before, 480, 360)) << Describe(*before);
  const Box left = *BoxOfColour(*before, kLeftBackground);
  // The form shrinks, so that it stays on the screen wherever the shell put it; the area it
  // covered is what a picture in between would show wrong.
  const Box covered{left.x, left.y, 480, 360};

  CompositorCommand("resize 400 300 Two views");
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  std::optional<Image> screen;
  for (int pictures = 0; std::chrono::steady_clock::now() < deadline; ++pictures) {
    screen = TakeScreenshot();
    ASSERT_TRUE(screen);
    if (ViewsLaidOut(*screen, 400, 300)) break;
    ASSERT_TRUE(Crop(*screen, covered) == Crop(*before, covered))
        << "picture " << pictures
        << " after the resize is neither the old one nor the new one laid out: " << Describe(*screen);
  }
  ASSERT_TRUE(screen && ViewsLaidOut(*screen, 400, 300)) << "the views never showed at the new size";
}

// Once the form knows the output it is on, it takes the output's resolution and lays itself
// out again: every picture on the way shows the views side by side, at one height, whatever
// the screen's edge cuts off of them.
TEST_F(WaylandTwoViewForm, AtOutputScale2EveryPictureShowsTheViewsSideBySide) {
  ASSERT_TRUE(run_.WaitForSwaps(1, 10s)) << run_.Output();
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  int shown = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto screen = TakeScreenshot();
    ASSERT_TRUE(screen);
    const auto left = BoxOfColour(*screen, kLeftBackground);
    const auto right = BoxOfColour(*screen, kRightBackground);
    if (!left && !right) continue;
    ++shown;
    ASSERT_TRUE(left && right && right->x == left->x + left->width && right->y == left->y &&
                right->height == left->height)
        << "picture " << shown << ": " << Describe(*screen);
  }
  EXPECT_GT(shown, 0) << "the form never showed";
}

}  // namespace
}  // namespace demotest
