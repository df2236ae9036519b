// The demo under a private headless weston, as the screen shows it: Form1 with its client
// area of 435 by 300 and the view of 297 by 249 at (8, 8) in it, wherever the shell put
// the window; the first frame at 45 degrees; the cube turning a degree per 10 ms tick while
// the compositor presents at its own rate.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <thread>

#include "DemoRun.h"
#include "FrameCheck.h"
#include "WaylandScreen.h"

namespace demotest {

void PrintTo(const Box& b, std::ostream* out) {
  *out << "(" << b.x << ", " << b.y << ") " << b.width << " by " << b.height;
}

namespace {

const Rgb kViewBackground{0, 128, 0};
const Rgb kFormColour{240, 240, 240};  // clBtnFace
// Frames captured after the first, far enough apart that no two show the same quarter turn.
const std::vector<std::uint64_t> kLaterFrames{11, 21, 31, 41, 51};

class WaylandDemo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = std::make_unique<DemoRun>(DemoExecutable(), "1,11,21,31,41,51"); }
  static void TearDownTestSuite() { run_.reset(); }

  // A picture of the screen once the demo has presented `frames` frames.
  static std::optional<Image> ScreenAfter(std::size_t frames) {
    if (!run_->WaitForSwaps(frames, std::chrono::seconds(10))) return std::nullopt;
    return TakeScreenshot();
  }

  static std::unique_ptr<DemoRun> run_;
};

std::unique_ptr<DemoRun> WaylandDemo::run_;

TEST_F(WaylandDemo, Form1ShowsItsClientAreaWithTheViewAt8By8) {
  const auto screen = ScreenAfter(3);
  ASSERT_TRUE(screen) << run_->Output();
  const auto view = BoxOfColour(*screen, kViewBackground);
  ASSERT_TRUE(view) << "no pixel of the view's background on the screen";
  const Box form = SurroundingBox(*screen, *view, kFormColour);
  EXPECT_EQ(form.width, 435);
  EXPECT_EQ(form.height, 300);
  EXPECT_EQ(*view, (Box{form.x + 8, form.y + 8, 297, 249}));
}

TEST_F(WaylandDemo, TheScreenShowsTheViewsFrameAtSomeAngle) {
  // A frame at a quarter turn shows two faces only, which the scene check does not judge:
  // then the next picture is taken.
  std::optional<int> angle;
  for (int picture = 0; picture < 3 && !angle; ++picture) {
    const auto screen = ScreenAfter(5 + static_cast<std::size_t>(picture) * 5);
    ASSERT_TRUE(screen) << run_->Output();
    const auto view = BoxOfColour(*screen, kViewBackground);
    ASSERT_TRUE(view);
    angle = CubeAngleOf(Crop(*screen, *view));
  }
  EXPECT_TRUE(angle) << "the view on the screen shows no frame of the turning cube";
}

TEST_F(WaylandDemo, FirstPresentedFrameShowsTheCubeAt45Degrees) {
  ASSERT_TRUE(run_->WaitForSwaps(1, std::chrono::seconds(10))) << run_->Output();
  const auto frame = run_->Capture(1);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 297);
  EXPECT_EQ(frame->height, 249);
  ExpectCubePicture(*frame, kFirstFrames[0].cubeAngle, kFirstFrames[0].segmentColours);
}

// The ticks keep the 10 ms grid whatever the compositor's pace: between two presented frames
// the cube has turned a degree for every 10 ms that passed.
TEST_F(WaylandDemo, TheCubeTurnsADegreePerTickWhileTheCompositorSetsThePace) {
  ASSERT_TRUE(run_->WaitForSwaps(kLaterFrames.back(), std::chrono::seconds(15))) << run_->Output();
  const std::vector<Swap> swaps = run_->Swaps();
  std::vector<std::pair<double, int>> seen;  // milliseconds, angle
  for (const std::uint64_t number : kLaterFrames) {
    const auto frame = run_->Capture(number);
    ASSERT_TRUE(frame);
    if (const auto angle = CubeAngleOf(*frame)) seen.emplace_back(swaps.at(number - 1).nanoseconds / 1e6, *angle);
  }
  ASSERT_GE(seen.size(), 3U) << "too few frames at angles the scene check judges";
  const double seconds = static_cast<double>(swaps.back().nanoseconds - swaps.front().nanoseconds) / 1e9;
  const double presented = static_cast<double>(swaps.size() - 1) / seconds;
  // A frame waits for the compositor's next frame callback at most, and was drawn at a tick
  // up to 10 ms before it waited: the turn between two frames is the ticks between their
  // presents, give or take that wait and a tick.
  const double slack = 100.0 / presented + 1.5;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    const double ticks = (seen[i].first - seen[i - 1].first) / 10.0;
    const double turned = std::fmod(seen[i].second - seen[i - 1].second + 90.0, 90.0);
    EXPECT_NEAR(turned, std::fmod(ticks, 90.0), slack)
        << "between frames presented at " << seen[i - 1].first << " ms and " << seen[i].first << " ms";
  }
  RecordProperty("presented_per_second", std::to_string(presented));
  EXPECT_LE(presented, 101.0) << "more frames presented than ticks drew";
}

}  // namespace
}  // namespace demotest
