// Selection in the viewer on a real X server: an XTest click on a node of the model selects it
// (its name and triangles in the caption and, where the build draws text, in a label; the
// outline's pixels on the screen), and Escape or a click on empty space clears it.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "DemoRun.h"
#include "ViewerProgram.h"
#include "XProbe.h"

namespace viewertest {
namespace {

// The outline's and the label's colours, which the grey, lit model never shows.
constexpr xprobe::Rgb kOutline{255, 255, 0};
constexpr xprobe::Rgb kLabel{0, 255, 255};
const std::string kTitle = "crate.obj - 12 triangles";
const std::string kSelectedTitle = kTitle + " - Crate: 12 triangles";

// One cube named Crate, which the viewer frames in the middle of its window.
void WriteCrate(const std::string& path) {
  std::ofstream(path) << "o Crate\nv -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
                         "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
}

int PixelsOf(Display* display, Window window, const xprobe::Rgb& colour) {
  int count = 0;
  for (const xprobe::Rgb& pixel : xprobe::ScreenPixels(display, window)) count += static_cast<int>(pixel == colour);
  return count;
}

int OutlinePixels(Display* display, Window window) { return PixelsOf(display, window, kOutline); }

// Waits for the pixels of `colour` to appear (or to go), as the redraw after a selection lands.
bool WaitForPixels(Display* display, Window window, const xprobe::Rgb& colour, bool shown) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while ((PixelsOf(display, window, colour) > 0) != shown) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void Click(Display* display, Window window, int x, int y) {
  xprobe::MovePointerTo(display, window, x, y);
  xprobe::PressButton(display, 1, true);
  xprobe::PressButton(display, 1, false);
}

TEST(ViewerSelection, AClickSelectsTheNodeUnderItAndEscapeOrAClickOnEmptySpaceClears) {
  const demotest::ScratchFolder folder;
  WriteCrate(folder.File("crate.obj"));
  demotest::DemoRun run(ViewerExecutable(), "", {}, {folder.File("crate.obj")});
  const xprobe::Connection x;
  const auto window = xprobe::WaitForWindowByTitle(x.display(), kTitle, kDeadline);
  ASSERT_TRUE(window) << run.Output();
  ASSERT_TRUE(run.WaitForSwaps(1, kDeadline)) << run.Output();
  EXPECT_EQ(OutlinePixels(x.display(), *window), 0);
  EXPECT_EQ(PixelsOf(x.display(), *window, kLabel), 0);
  const xprobe::Geometry size = xprobe::ScreenGeometry(x.display(), *window);

  Click(x.display(), *window, size.width / 2, size.height / 2);
  EXPECT_TRUE(xprobe::WaitForWindowByTitle(x.display(), kSelectedTitle, kDeadline)) << run.Output();
  EXPECT_TRUE(WaitForPixels(x.display(), *window, kOutline, true));
#if OGL_TEXT_LABELS
  EXPECT_TRUE(WaitForPixels(x.display(), *window, kLabel, true)) << "no label of the selection";
#endif

  xprobe::PressKeySymbol(x.display(), XK_Escape, true);
  xprobe::PressKeySymbol(x.display(), XK_Escape, false);
  EXPECT_TRUE(xprobe::WaitForWindowByTitle(x.display(), kTitle, kDeadline)) << "Escape";
  EXPECT_TRUE(WaitForPixels(x.display(), *window, kOutline, false)) << "Escape";
#if OGL_TEXT_LABELS
  EXPECT_TRUE(WaitForPixels(x.display(), *window, kLabel, false)) << "Escape left the label";
#endif

  Click(x.display(), *window, size.width / 2, size.height / 2);
  EXPECT_TRUE(xprobe::WaitForWindowByTitle(x.display(), kSelectedTitle, kDeadline));
  Click(x.display(), *window, 4, 4);
  EXPECT_TRUE(xprobe::WaitForWindowByTitle(x.display(), kTitle, kDeadline)) << "a click on empty space";
  EXPECT_TRUE(WaitForPixels(x.display(), *window, kOutline, false)) << "a click on empty space";
#if OGL_TEXT_LABELS
  EXPECT_TRUE(WaitForPixels(x.display(), *window, kLabel, false)) << "a click on empty space left the label";
#endif

  xprobe::SendDeleteWindow(x.display(), *window);
  EXPECT_EQ(run.process().WaitForExit(kDeadline), 0) << run.Output();
}

}  // namespace
}  // namespace viewertest
