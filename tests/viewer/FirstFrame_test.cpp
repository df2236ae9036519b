// The viewer's first frame on a real X server is the picture it keeps: exposing the window
// again, which changes nothing, must draw the same pixels, and the duck's white material
// must show as white where the headlight meets it (it drew with the view's grey default).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DemoRun.h"
#include "ModelCatalogue.h"
#include "ViewerProgram.h"
#include "XProbe.h"

namespace viewertest {
namespace {

int BrightestGrey(const demotest::Image& frame) {
  int brightest = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const demotest::Rgb pixel = frame.At(x, y);
      brightest = std::max(brightest, std::min({pixel.red, pixel.green, pixel.blue}));
    }
  }
  return brightest;
}

// Every window under `window`, so that the expose reaches the view's own window too.
void ExposeAll(Display* display, Window window) {
  xprobe::ExposeArea(display, window, {0, 0, 4096, 4096});
  for (const Window child : xprobe::Children(display, window)) ExposeAll(display, child);
}

TEST(ViewerFirstFrame, EqualsTheFrameDrawnAgainInTheSameState) {
  const std::string path = ModelFolder() + "/Collada/duck.dae";
  const Expectation expected = Expect(path);
  ASSERT_TRUE(expected.opens) << expected.reason;
  demotest::DemoRun run(ViewerExecutable(), "1,2", {}, {path});
  const xprobe::Connection x;
  const auto window = xprobe::WaitForWindowByTitle(x.display(), expected.title, kDeadline);
  ASSERT_TRUE(window) << run.Output();
  ASSERT_TRUE(run.WaitForSwaps(1, kDeadline)) << run.Output();
  ExposeAll(x.display(), *window);
  ASSERT_TRUE(run.WaitForSwaps(2, kDeadline)) << run.Output();
  const auto first = run.Capture(1);
  const auto again = run.Capture(2);
  ASSERT_TRUE(first && again) << run.Output();
  EXPECT_GE(BrightestGrey(*first), 250);
  EXPECT_TRUE(*first == *again) << "the first frame differs from the same state drawn again";
  xprobe::SendDeleteWindow(x.display(), *window);
  EXPECT_EQ(run.process().WaitForExit(kDeadline), 0) << run.Output();
}

}  // namespace
}  // namespace viewertest
