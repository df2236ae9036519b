// The viewer's first frame on a real X server: lit where the headlight meets the model, and
// the picture it keeps, since exposing the window again, which changes nothing, must draw
// the same pixels. The models are the faults once seen: a white material drawn grey, STL
// files drawn black for their zero or inverted normals, and a box far out that showed nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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

// A box of the given size whose nearest corner is at (size, 0, -2 size), as OBJ.
void WriteBox(const std::string& path, const std::string& size, const std::string& twice) {
  std::ofstream(path) << "v " << size << " 0 -" << twice << "\nv " << twice << " 0 -" << twice << "\nv " << twice << " "
                      << size << " -" << twice << "\nv " << size << " " << size << " -" << twice << "\nv " << size
                      << " 0 0\nv " << twice << " 0 0\nv " << twice << " " << size << " 0\nv " << size << " " << size
                      << " 0\nf 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n";
}

TEST(ViewerFirstFrame, IsLitAndEqualsTheFrameDrawnAgainInTheSameState) {
  const demotest::ScratchFolder folder;
  WriteBox(folder.File("far.obj"), "1e30", "2e30");
  WriteBox(folder.File("farthest.obj"), "1.5e38", "3e38");
  WriteBox(folder.File("near.obj"), "1", "2");
  const struct {
    std::string path;
    int brightest;  // at least: a white material lit head-on is 255, the default grey 150
  } cases[] = {
      {ModelFolder() + "/Collada/duck.dae", 250},
      {ModelFolder() + "/STL/Wuson.stl", 250},
      {ModelFolder() + "/STL/Spider_binary.stl", 250},
      {folder.File("near.obj"), 140},
      {folder.File("far.obj"), 140},
      {folder.File("farthest.obj"), 140},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Expectation expected = Expect(c.path);
    ASSERT_TRUE(expected.opens) << expected.reason;
    demotest::DemoRun run(ViewerExecutable(), "1,2", {}, {c.path});
    const xprobe::Connection x;
    const auto window = xprobe::WaitForWindowByTitle(x.display(), expected.title, kDeadline);
    ASSERT_TRUE(window) << run.Output();
    ASSERT_TRUE(run.WaitForSwaps(1, kDeadline)) << run.Output();
    ExposeAll(x.display(), *window);
    ASSERT_TRUE(run.WaitForSwaps(2, kDeadline)) << run.Output();
    const auto first = run.Capture(1);
    const auto again = run.Capture(2);
    ASSERT_TRUE(first && again) << run.Output();
    EXPECT_GE(BrightestGrey(*first), c.brightest);
    EXPECT_TRUE(*first == *again) << "the first frame differs from the same state drawn again";
    xprobe::SendDeleteWindow(x.display(), *window);
    EXPECT_EQ(run.process().WaitForExit(kDeadline), 0) << run.Output();
  }
}

}  // namespace
}  // namespace viewertest
