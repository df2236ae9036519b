// The grid program on the window system that the test command names (OGL_PLATFORM), with real
// Mesa: sixteen views, each with a camera of its own, run with a context each and with one
// context that all of them share. Every view's frame shows its own background and the target
// where its camera puts it, and each shared frame is the same view's own-context frame, pixel
// for pixel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GridLayout.h"
#include "Image.h"
#include "ProgramRun.h"
#include "ScenePictures.h"

namespace userprograms {
namespace {

struct GridRun {
  std::optional<int> status;
  std::string output;
  std::vector<std::optional<demotest::Image>> frames;  // view 1 first
};

GridRun RunGrid(bool share) {
  std::vector<std::string> arguments;
  if (share) arguments.emplace_back("--share");
  const demotest::ScratchFolder pictures;
  arguments.insert(arguments.end(), {"--capture", pictures.File("")});
  ProgramRun run(GridProgram(), arguments);
  GridRun result;
  result.status = run.process().WaitForExit(std::chrono::seconds(30));
  result.output = run.Output();
  for (int i = 1; i <= grid::kViews; ++i) {
    result.frames.push_back(demotest::ReadPng(pictures.File("view-" + std::to_string(i) + ".png")));
  }
  return result;
}

TEST(GridProgram, SixteenViewsSharingOneContextEachShowTheirOwnPicture) {
  const GridRun own = RunGrid(false);
  const GridRun shared = RunGrid(true);
  for (const GridRun* run : {&own, &shared}) {
    ASSERT_TRUE(run->status) << "still running after 30 s";
    ASSERT_EQ(*run->status, 0) << run->output;
  }
  EXPECT_NE(own.output.find("contexts 16\n"), std::string::npos) << own.output;
  EXPECT_NE(shared.output.find("contexts 1\n"), std::string::npos) << shared.output;
  for (int i = 0; i < grid::kViews; ++i) {
    const std::string view = "view " + std::to_string(i + 1);
    for (const GridRun* run : {&own, &shared}) {
      const std::optional<demotest::Image>& frame = run->frames[static_cast<std::size_t>(i)];
      ASSERT_TRUE(frame) << view << ": no frame saved";
      ASSERT_EQ(frame->width, grid::kViewWidth) << view;
      ASSERT_EQ(frame->height, grid::kViewHeight) << view;
      const grid::Colour background = grid::BackgroundOf(i);
      EXPECT_EQ(frame->At(0, 0), (demotest::Rgb{background.red, background.green, background.blue}))
          << view << (run == &shared ? " shared" : " own");
      const grid::Place expected = grid::TargetPlace(i);
      const auto marker = MarkerCentre(*frame, {0, 0, frame->width, frame->height});
      ASSERT_TRUE(marker) << view << ": the target does not show";
      EXPECT_NEAR(marker->x + 0.5, expected.x, 1.5) << view;
      EXPECT_NEAR(marker->y + 0.5, expected.y, 1.5) << view;
    }
    EXPECT_TRUE(*own.frames[static_cast<std::size_t>(i)] == *shared.frames[static_cast<std::size_t>(i)])
        << view << ": the shared frame differs from its own context's: "
        << Difference(*own.frames[static_cast<std::size_t>(i)], *shared.frames[static_cast<std::size_t>(i)]);
  }
}

}  // namespace
}  // namespace userprograms
