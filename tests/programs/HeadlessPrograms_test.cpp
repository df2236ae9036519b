// The user programs on the headless backend, where no input reaches them: a run that ends
// after the first frame of each view, and one asked to redraw once (--redraw-after) that ends
// after the second: the frame that each saves last (OGL_HEADLESS_CAPTURE) is the same, pixel
// for pixel, with the view at its laid-out size and the camera's target at its centre; both
// end with status 0 at their frame limit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ProgramRun.h"
#include "ScenePictures.h"

namespace userprograms {
namespace {

struct HeadlessCase {
  const char* name;
  std::string (*executable)();
  std::vector<std::string> arguments;
  int viewWidth;  // of the view whose frame is presented last
  int viewHeight;
  int views;
};

void PrintTo(const HeadlessCase& c, std::ostream* out) { *out << c.name; }

struct Ending {
  std::optional<int> status;
  std::optional<demotest::Image> lastFrame;
  std::string output;
};

Ending RunFor(const HeadlessCase& c, int frames, const std::vector<std::string>& extra) {
  std::vector<std::string> arguments = c.arguments;
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  demotest::ScratchFolder folder;
  ProgramRun run(c.executable(), arguments,
                 {"OGL_PLATFORM=headless", "OGL_HEADLESS_FRAMES=" + std::to_string(frames),
                  "OGL_HEADLESS_CAPTURE=" + folder.File("last.png")});
  Ending ending;
  ending.status = run.process().WaitForExit(std::chrono::seconds(10));
  ending.lastFrame = demotest::ReadPng(folder.File("last.png"));
  ending.output = run.Output();
  return ending;
}

class HeadlessProgram : public ::testing::TestWithParam<HeadlessCase> {};

TEST_P(HeadlessProgram, FirstFrameIsTheSameStateDrawnAgainAndTheFrameLimitEndsWithZero) {
  const HeadlessCase& c = GetParam();
  const Ending alone = RunFor(c, c.views, {});
  const Ending redrawn = RunFor(c, 2 * c.views, {"--redraw-after", "300"});
  for (const Ending* ending : {&alone, &redrawn}) {
    ASSERT_TRUE(ending->status) << "still running after 10 s: fewer frames than the limit";
    EXPECT_EQ(*ending->status, 0) << ending->output;
    ASSERT_TRUE(ending->lastFrame) << "no frame saved: " << ending->output;
  }
  const demotest::Image& first = *alone.lastFrame;
  EXPECT_EQ(first.width, c.viewWidth);
  EXPECT_EQ(first.height, c.viewHeight);
  const auto marker = MarkerCentre(first, {0, 0, first.width, first.height});
  ASSERT_TRUE(marker) << "the target does not show";
  EXPECT_NEAR(marker->x, first.width / 2, 1.5);
  EXPECT_NEAR(marker->y, first.height / 2, 1.5);
  EXPECT_TRUE(first == *redrawn.lastFrame)
      << "the first frame differs from the same state drawn again: " << Difference(first, *redrawn.lastFrame);
}

INSTANTIATE_TEST_SUITE_P(Programs, HeadlessProgram,
                         ::testing::Values(HeadlessCase{"client", &OrbitProgram, {}, 640, 480, 1},
                                           HeadlessCase{"anchored", &OrbitProgram, {"--anchored"}, 624, 464, 1},
                                           HeadlessCase{"split", &SplitProgram, {}, 320, 480, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace userprograms
