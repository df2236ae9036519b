// The viewer's Dear ImGui panel (oglview --panel) on a real X server: XTest clicks on its
// checkboxes change the view's picture and back, a drag beside it still turns the camera, and
// a click on a mesh in its list selects it as a click in the view does. With OGL_TEST_XFT_DPI
// set (192), the server's resolution is that, the panel is drawn that much larger and the
// same clicks, at the scaled places, hit the same widgets.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "DemoRun.h"
#include "TextInk.h"
#include "ViewerProgram.h"
#include "XProbe.h"
#include "XftDpiEnvironment.h"

namespace viewertest {
namespace {

constexpr xprobe::Rgb kOutline{255, 255, 0};
constexpr xprobe::Rgb kLabel{0, 255, 255};
const xprobe::Rgb kViewBackground{kBackground.red, kBackground.green, kBackground.blue};
const std::string kTitle = "pair.obj - 24 triangles";
// Once the viewer shows its first frames, each click on two cubes shows within this.
constexpr std::chrono::seconds kShowsWithin{15};

// Two cubes side by side, named Left and Right, in the file's order; of two materials, so that
// the import keeps them apart.
void WritePair(const std::string& path) {
  std::ofstream(path)
      << "o Left\nusemtl left\nv -3 -1 -1\nv -1 -1 -1\nv -1 1 -1\nv -3 1 -1\nv -3 -1 1\nv -1 -1 1\nv -1 1 1\nv -3 1 1\n"
         "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n"
         "o Right\nusemtl right\nv 1 -1 -1\nv 3 -1 -1\nv 3 1 -1\nv 1 1 -1\nv 1 -1 1\nv 3 -1 1\nv 3 1 1\nv 1 1 1\n"
         "f 9 12 11 10\nf 13 14 15 16\nf 9 10 14 13\nf 10 11 15 14\nf 11 12 16 15\nf 12 9 13 16\n";
}

// The server's resolution over 96, which the viewer's form scales by.
int Scale() {
  const char* dpi = std::getenv("OGL_TEST_XFT_DPI");
  return dpi == nullptr ? 1 : std::atoi(dpi) / 96;
}

// Where the panel's widgets are at 96 dpi, from ImGui's default style: the window at (10, 40),
// its title 19 pixels high, 8 of padding, a line of text, then rows 19 high 4 apart; the
// list's lines 13 high 4 apart, 3 below its frame's top.
struct Place {
  int x;
  int y;
};
constexpr Place kTitleBar{100, 50};
constexpr Place kAxes{27, 93};
constexpr Place kFog{27, 116};
constexpr Place kLeftItem{60, 162};
constexpr Place kRightItem{60, 179};
constexpr Place kBesidePanel{245, 50};

Place Scaled(Place place) { return {place.x * Scale(), place.y * Scale()}; }

// The scene right of the panel, where the cubes and the axes are, and a turn shows.
xprobe::Geometry SceneArea() { return {250 * Scale(), 60 * Scale(), 480, 400}; }

class ViewerPanelTest : public ::testing::Test {
 protected:
  ViewerPanelTest() : run_(ViewerExecutable(), "", {}, {"--panel", Model()}) {}

  void SetUp() override {
    const auto found = xprobe::WaitForWindowByTitle(x_.display(), kTitle, kDeadline);
    ASSERT_TRUE(found) << run_.Output();
    window_ = *found;
    ASSERT_TRUE(run_.WaitForSwaps(3, kDeadline)) << run_.Output();
    ASSERT_TRUE(AwaitPixel(kTitleBar, false)) << "no panel at (10, 40): " << run_.Output();
  }

  void TearDown() override {
    xprobe::SendDeleteWindow(x_.display(), window_);
    EXPECT_EQ(run_.process().WaitForExit(kDeadline), 0) << run_.Output();
  }

  const std::string& Model() {
    WritePair(folder_.File("pair.obj"));
    model_ = folder_.File("pair.obj");
    return model_;
  }

  [[nodiscard]] xprobe::Rgb PixelAt(Place place) const {
    const Place at = Scaled(place);
    return xprobe::ScreenPixel(x_.display(), window_, at.x, at.y);
  }
  // Waits for the pixel at `place` to be the view's background (or, with `background` false,
  // to be something else).
  bool AwaitPixel(Place place, bool background) const {
    return Await([&] { return (PixelAt(place) == kViewBackground) == background; });
  }
  [[nodiscard]] std::vector<xprobe::Rgb> ScreenPixels(const xprobe::Geometry& place) const {
    return xprobe::ScreenPixels(x_.display(), window_, place);
  }
  [[nodiscard]] std::vector<xprobe::Rgb> Scene() const { return ScreenPixels(SceneArea()); }
  bool AwaitScene(const std::vector<xprobe::Rgb>& picture, bool same) const {
    return Await([&] { return (Scene() == picture) == same; });
  }
  [[nodiscard]] int PixelsOf(const xprobe::Rgb& colour) const {
    int count = 0;
    const xprobe::Geometry place = xprobe::ScreenGeometry(x_.display(), window_);
    const xprobe::Geometry screen = xprobe::ScreenBounds(x_.display());
    const xprobe::Geometry shown{0, 0, std::min(place.width, screen.width - place.x),
                                 std::min(place.height, screen.height - place.y)};
    for (const xprobe::Rgb& pixel : xprobe::ScreenPixels(x_.display(), window_, shown)) {
      count += static_cast<int>(pixel == colour);
    }
    return count;
  }
  bool AwaitColour(const xprobe::Rgb& colour) const {
    return Await([&] { return PixelsOf(colour) > 0; });
  }
  bool AwaitTitle(const std::string& title) const {
    return xprobe::WaitForWindowByTitle(x_.display(), title, kShowsWithin).has_value();
  }

  void Click(Place place) const {
    const Place at = Scaled(place);
    xprobe::MovePointerTo(x_.display(), window_, at.x, at.y);
    xprobe::PressButton(x_.display(), 1, true);
    xprobe::PressButton(x_.display(), 1, false);
  }
  void PressEscape() const {
    xprobe::PressKeySymbol(x_.display(), XK_Escape, true);
    xprobe::PressKeySymbol(x_.display(), XK_Escape, false);
  }
  // From and to in the window's pixels, at any resolution.
  void Drag(Place from, Place to) const {
    xprobe::MovePointerTo(x_.display(), window_, from.x, from.y);
    xprobe::PressButton(x_.display(), 1, true);
    for (int step = 1; step <= 10; ++step) {
      xprobe::MovePointerTo(x_.display(), window_, from.x + (to.x - from.x) * step / 10,
                            from.y + (to.y - from.y) * step / 10);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    xprobe::PressButton(x_.display(), 1, false);
  }

 private:
  template <class Condition>
  static bool Await(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + kShowsWithin;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  const demotest::ScratchFolder folder_;
  std::string model_;
  demotest::DemoRun run_;
  const xprobe::Connection x_;
  Window window_ = 0;
};

TEST_F(ViewerPanelTest, ItsCheckboxesChangeThePictureAndBackAndADragBesideItTurnsTheCamera) {
  EXPECT_TRUE(AwaitPixel(kBesidePanel, true)) << "the panel reaches past 230 pixels";
  for (const auto& [name, box] : {std::pair{"axes", kAxes}, std::pair{"fog", kFog}}) {
    SCOPED_TRACE(name);
    const std::vector<xprobe::Rgb> before = Scene();
    Click(box);
    EXPECT_TRUE(AwaitScene(before, false)) << "the checkbox left the picture as it was";
    Click(box);
    EXPECT_TRUE(AwaitScene(before, true)) << "a second click did not bring the picture back";
  }

  const std::vector<xprobe::Rgb> before = Scene();
  const xprobe::Geometry area = SceneArea();
  const Place middle{area.x + area.width / 2, area.y + area.height / 2};
  Drag(middle, {middle.x + 120, middle.y});
  EXPECT_TRUE(AwaitScene(before, false)) << "the drag beside the panel did not turn the camera";
  EXPECT_FALSE(PixelAt(kTitleBar) == kViewBackground) << "the panel went with the camera";
}

TEST_F(ViewerPanelTest, AClickOnAMeshInItsListSelectsItAsAClickInTheViewDoes) {
  EXPECT_EQ(PixelsOf(kOutline), 0);
  Click(kRightItem);
  EXPECT_TRUE(AwaitTitle(kTitle + " - Right: 12 triangles")) << "the list's second line";
  EXPECT_TRUE(AwaitColour(kOutline)) << "no outline of the selection";
#if OGL_TEXT_LABELS
  EXPECT_TRUE(AwaitColour(kLabel)) << "no label of the selection";
#endif
  Click(kLeftItem);
  EXPECT_TRUE(AwaitTitle(kTitle + " - Left: 12 triangles")) << "the list's first line";
  PressEscape();
  EXPECT_TRUE(AwaitTitle(kTitle)) << "Escape";
}

// The label "Axes" beside its checkbox at 96 dpi, with a pixel of margin.
constexpr xprobe::Geometry kAxesLabel{40, 85, 40, 17};

// Above 96 dpi, a font rasterised at the device size (TextInk.h): neither ImGui's 13-pixel font
// smeared nor each of its pixels drawn as four.
TEST_F(ViewerPanelTest, ItsTextIsDrawnAtTheScreensResolutionNotMagnified) {
  const xprobe::Geometry place{kAxesLabel.x * Scale(), kAxesLabel.y * Scale(), kAxesLabel.width * Scale(),
                               kAxesLabel.height * Scale()};
  std::vector<int> levels;
  for (const xprobe::Rgb& pixel : ScreenPixels(place)) levels.push_back((pixel.red + pixel.green + pixel.blue) / 3);
  const textink::TextInk ink(levels, place.width);
  const std::string figures = std::to_string(ink.Covered()) + " covered and " + std::to_string(ink.Touched()) +
                              " touched pixels, " + std::to_string(ink.MixedBlocks()) + " mixed blocks";
  // Four letters of 13 pixels have some 60 pixels of ink, at 192 dpi four times that.
  ASSERT_GT(ink.Touched(), 40 * Scale() * Scale()) << "no label at its place: " << figures;
  if (Scale() == 1) {
    EXPECT_GT(ink.Covered(), ink.Touched() * 9 / 10) << "not ImGui's own font at its size: " << figures;
  } else {
    EXPECT_GT(ink.Covered(), ink.Touched() / 4) << "the 96-dpi font magnified: " << figures;
    EXPECT_GT(ink.MixedBlocks(), ink.Touched() / 8) << "the 96-dpi font's pixels drawn as blocks: " << figures;
  }
}

// The server at the resolution that the 192-dpi entry gives, before any test opens it.
const ::testing::Environment* const kXftDpi = ::testing::AddGlobalTestEnvironment(new xprobe::XftDpiEnvironment);

}  // namespace
}  // namespace viewertest
