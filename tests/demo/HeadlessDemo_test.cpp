// The demo on the headless backend, without any display server: the same first frames as on
// Xvfb (read from the PNG that OGL_HEADLESS_CAPTURE saves of the last frame), one degree
// per tick, an exit with status 0 after the frames asked for, the ticks on the 10 ms grid
// unless the run is untimed, and no crash when EGL cannot be had.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "ChildProcess.h"
#include "DemoRun.h"
#include "FrameCheck.h"
#include "Image.h"

namespace demotest {
namespace {

using Clock = std::chrono::steady_clock;

struct HeadlessRun {
  std::optional<int> status;
  std::chrono::milliseconds took{};
  std::string output;
  std::optional<Image> lastFrame;
};

HeadlessRun RunHeadless(const std::vector<std::string>& settings) {
  ScratchFolder folder;
  std::vector<std::string> environment{"OGL_PLATFORM=headless", "OGL_HEADLESS_CAPTURE=" + folder.File("last.png")};
  environment.insert(environment.end(), settings.begin(), settings.end());
  HeadlessRun run;
  const auto started = Clock::now();
  ChildProcess demo({DemoExecutable()}, environment, folder.File("output.txt"));
  run.status = demo.WaitForExit(std::chrono::seconds(30));
  run.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
  std::ifstream output(folder.File("output.txt"));
  run.output.assign(std::istreambuf_iterator<char>(output), {});
  run.lastFrame = ReadPng(folder.File("last.png"));
  return run;
}

TEST(HeadlessDemo, AfterOneFrameItEndsWithStatusZeroShowingTheCubeAt45Degrees) {
  const HeadlessRun run = RunHeadless({"OGL_HEADLESS_FRAMES=1"});
  ASSERT_TRUE(run.status) << "still running after 30 s";
  EXPECT_EQ(*run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  ASSERT_TRUE(run.lastFrame) << run.output;
  EXPECT_EQ(run.lastFrame->width, 297);
  EXPECT_EQ(run.lastFrame->height, 249);
  ExpectCubePicture(*run.lastFrame, 45, {kWhiteSegment, kUntrackedSegment});
}

// Ten ticks after the first frame the cube is ten degrees further; on the 10 ms grid
// that takes about 100 ms, untimed it takes what drawing takes.
TEST(HeadlessDemo, TheEleventhFrameShowsTheCubeTenDegreesFurtherTimedOrNot) {
  for (const char* untimed : {"OGL_HEADLESS_UNTIMED=0", "OGL_HEADLESS_UNTIMED=1"}) {
    SCOPED_TRACE(untimed);
    const HeadlessRun run = RunHeadless({"OGL_HEADLESS_FRAMES=11", untimed});
    ASSERT_TRUE(run.status && run.lastFrame) << run.output;
    EXPECT_EQ(*run.status, 0) << run.output;
    ExpectCubePicture(*run.lastFrame, 55, {kWhiteSegment});
  }
}

TEST(HeadlessDemo, TicksKeepTheTenMillisecondGridUnlessUntimed) {
  const HeadlessRun timed = RunHeadless({"OGL_HEADLESS_FRAMES=201"});
  const HeadlessRun untimed = RunHeadless({"OGL_HEADLESS_FRAMES=201", "OGL_HEADLESS_UNTIMED=1"});
  ASSERT_TRUE(timed.status && untimed.status);
  EXPECT_EQ(*timed.status, 0) << timed.output;
  EXPECT_EQ(*untimed.status, 0) << untimed.output;
  // Two hundred ticks after the first frame: never sooner than 2 s on the grid. Untimed, the
  // run saves at least half of that, whatever the start-up (slow under the sanitizers) costs
  // both runs alike.
  EXPECT_GE(timed.took.count(), 2000);
  EXPECT_GT(timed.took.count() - untimed.took.count(), 1000)
      << "timed " << timed.took.count() << " ms, untimed " << untimed.took.count() << " ms";
  ASSERT_TRUE(timed.lastFrame && untimed.lastFrame);
  EXPECT_EQ(*timed.lastFrame, *untimed.lastFrame);
}

TEST(HeadlessDemo, ATimeLimitOnTheLoopsClockEndsItWithStatusZero) {
  const HeadlessRun run = RunHeadless({"OGL_HEADLESS_SECONDS=0.3"});
  ASSERT_TRUE(run.status);
  EXPECT_EQ(*run.status, 0) << run.output;
  EXPECT_GE(run.took.count(), 300);
  ASSERT_TRUE(run.lastFrame) << run.output;
}

// Without an EGL vendor library, or without Mesa's drivers, the view has no context: the
// program runs on, says once why, and saves no frame.
TEST(HeadlessDemo, WithoutEGLTheViewHasNoContextAndTheProgramRunsOn) {
  for (const char* broken :
       {"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/vendor.json", "LIBGL_DRIVERS_PATH=/nonexistent"}) {
    SCOPED_TRACE(broken);
    const HeadlessRun run = RunHeadless({"OGL_HEADLESS_SECONDS=0.2", broken});
    ASSERT_TRUE(run.status);
    EXPECT_EQ(*run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ogl: headless: no OpenGL: no EGL display: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ogl: OGL_HEADLESS_CAPTURE: no frame was presented"), std::string::npos) << run.output;
    EXPECT_FALSE(run.lastFrame);
  }
}

TEST(HeadlessDemo, AnOptionThatIsNotANumberEndsItWithStatusOneNamingIt) {
  const HeadlessRun run = RunHeadless({"OGL_HEADLESS_FRAMES=ten"});
  ASSERT_TRUE(run.status);
  EXPECT_EQ(*run.status, 1);
  EXPECT_EQ(run.output, "ogl: OGL_PLATFORM=headless: OGL_HEADLESS_FRAMES=ten is not a whole number above 0\n");
}

}  // namespace
}  // namespace demotest
