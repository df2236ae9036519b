// The demo on the headless backend, without any display server: the same first frames as on
// Xvfb (read from the PNG that OGL_HEADLESS_CAPTURE saves of the last frame), one degree
// per tick, an exit with status 0 after the frames asked for, the ticks on the 10 ms grid
// unless the run is untimed, and no crash when EGL cannot be had (status 1 at once when
// frames were asked for).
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

HeadlessRun RunHeadless(const std::vector<std::string>& settings, bool capture = true) {
  ScratchFolder folder;
  std::vector<std::string> environment{"OGL_PLATFORM=headless"};
  if (capture) environment.push_back("OGL_HEADLESS_CAPTURE=" + folder.File("last.png"));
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

// Without an EGL vendor library, or without Mesa's drivers, the view has no context: given
// a time limit the program runs on and says once why; asked for frames or a capture, which
// can never come, it ends at once with status 1 and the reason.
TEST(HeadlessDemo, WithoutEGLTheViewHasNoContextAndARunThatWantsFramesEndsAtOnce) {
  for (const char* broken :
       {"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/vendor.json", "LIBGL_DRIVERS_PATH=/nonexistent"}) {
    SCOPED_TRACE(broken);
    const HeadlessRun timed = RunHeadless({"OGL_HEADLESS_SECONDS=0.2", broken}, false);
    ASSERT_TRUE(timed.status);
    EXPECT_EQ(*timed.status, 0) << timed.output;
    EXPECT_NE(timed.output.find("ogl: headless: no OpenGL: no EGL display: "), std::string::npos) << timed.output;
    const HeadlessRun counted = RunHeadless({"OGL_HEADLESS_FRAMES=100", broken});
    ASSERT_TRUE(counted.status) << "still running 30 s later";
    EXPECT_EQ(*counted.status, 1) << counted.output;
    // Mesa's loader may say its own lines first.
    EXPECT_NE(counted.output.find("ogl: OGL_PLATFORM=headless: OGL_HEADLESS_FRAMES asks for frames, and none can come: "
                                  "no EGL display: "),
              std::string::npos)
        << counted.output;
    EXPECT_FALSE(counted.lastFrame);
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
