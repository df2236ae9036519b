// A GTK host example on Wayland (OGL_TEST_HOST, GTK 3's or GTK 4's; its window's title
// OGL_TEST_HOST_TITLE) as a person sees it, on a private headless weston with the tests'
// control module and GDK on Wayland: the view (a subsurface of GTK's window) fills the area
// beside the panel, at its place and size, a drag of the seat turns the picture, the GTK
// button changes the view's background, a resize of the host gives a whole frame at the new
// size, and closing the host's window ends it with status 0 and no error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "HostRun.h"
#include "WaylandScreen.h"

namespace {

using namespace std::chrono_literals;
using demotest::Box;
using demotest::Image;
using demotest::Rgb;

constexpr int kPanelWidth = 160;  // the example's side panel
constexpr Rgb kFirstBackground{24, 24, 40};
constexpr Rgb kSecondBackground{40, 96, 40};
constexpr int kLeftButton = 272;  // BTN_LEFT

using hosttest::Env;
using hosttest::Said;
using hosttest::WaitUntil;

// Where the compositor holds the host's window: its frame on the screen, and the origin of
// its surface, which the seat's coordinates start from.
struct Placement {
  Box frame;
  int surfaceX = 0;
  int surfaceY = 0;
};

class WaylandToolkitHostTest : public ::testing::Test {
 protected:
  WaylandToolkitHostTest() : host_({Env("OGL_TEST_HOST")}, {"GDK_BACKEND=wayland", "GTK_A11Y=none"}, OutputPath()) {}

  static std::string OutputPath() { return Env("OGL_TEST_OUTPUT"); }
  static std::string Title() { return Env("OGL_TEST_HOST_TITLE"); }

  static std::optional<Placement> Place() {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("ogl-geometry-" + std::to_string(getpid()))).string();
    std::filesystem::remove(path);
    demotest::CompositorCommand("geometry " + path + " " + Title());
    if (!WaitUntil([&] { return std::filesystem::exists(path); }, 3s)) return std::nullopt;
    std::ifstream reply(path);
    Placement place;
    reply >> place.frame.x >> place.frame.y >> place.frame.width >> place.frame.height >> place.surfaceX >>
        place.surfaceY;
    std::filesystem::remove(path);
    return reply ? std::optional(place) : std::nullopt;
  }

  // The view's box, in the screen's pixels, when the screen shows a whole frame of it on
  // `background` where the host's area is: from the frame's left edge to the panel, down to
  // the frame's bottom edge, its top where the panel's begins below GTK's title bar, the cube
  // in its middle.
  static std::optional<Box> WholeFrame(Rgb background) {
    const std::optional<Placement> place = Place();
    const std::optional<Image> screen = demotest::TakeScreenshot();
    if (!place || !screen) return std::nullopt;
    const std::optional<Box> view = demotest::BoxOfColour(*screen, background);
    if (!view) return std::nullopt;
    const Box& frame = place->frame;
    const int right = view->x + view->width - 1;
    const int bottom = view->y + view->height - 1;
    const int panelX = right + kPanelWidth / 2;
    const bool placed = view->x == frame.x && right + 1 + kPanelWidth == frame.x + frame.width &&
                        bottom + 1 == frame.y + frame.height && view->y > frame.y;
    const bool corners = screen->At(view->x, view->y) == background && screen->At(right, view->y) == background &&
                         screen->At(view->x, bottom) == background && screen->At(right, bottom) == background;
    const bool cube = screen->At(view->x + view->width / 2, view->y + view->height / 2) != background;
    const bool besidePanel = screen->At(right + 1, view->y + view->height / 2) != background &&
                             screen->At(panelX, bottom) == screen->At(panelX, view->y) &&
                             screen->At(panelX, view->y - 1) != screen->At(panelX, view->y);
    if (!(placed && corners && cube && besidePanel)) return std::nullopt;
    return view;
  }

  static Image ViewPicture(const Box& view) {
    const std::optional<Image> screen = demotest::TakeScreenshot();
    return screen ? demotest::Crop(*screen, view) : Image{};
  }

  // The seat's pointer over the screen's pixel (x, y).
  static void PointAt(int x, int y) {
    const std::optional<Placement> place = Place();
    if (!place) throw std::runtime_error("the host's window is gone");
    demotest::CompositorCommand("point " + std::to_string(x - place->surfaceX) + " " +
                                std::to_string(y - place->surfaceY) + " " + Title());
  }

  static void Drag(int fromX, int fromY, int toX, int toY) {
    constexpr int kSteps = 8;
    PointAt(fromX, fromY);
    demotest::CompositorCommand("button " + std::to_string(kLeftButton) + " 1");
    for (int step = 1; step <= kSteps; ++step) {
      PointAt(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
      std::this_thread::sleep_for(15ms);
    }
    demotest::CompositorCommand("button " + std::to_string(kLeftButton) + " 0");
  }

  static void Click(int x, int y) {
    PointAt(x, y);
    demotest::CompositorCommand("button " + std::to_string(kLeftButton) + " 1");
    demotest::CompositorCommand("button " + std::to_string(kLeftButton) + " 0");
  }

  demotest::ChildProcess host_;
};

TEST_F(WaylandToolkitHostTest, TheViewLivesInTheHostsSurfaceAndFollowsItsInputSizeAndClose) {
  std::optional<Box> view;
  ASSERT_TRUE(WaitUntil([&] { return (view = WholeFrame(kFirstBackground)).has_value(); }, 20s))
      << "no frame in the host's area beside the panel";

  const Image before = ViewPicture(*view);
  const int middleX = view->x + view->width / 2;
  const int middleY = view->y + view->height / 2;
  Drag(middleX, middleY, middleX + 120, middleY + 20);
  EXPECT_TRUE(WaitUntil([&] { return ViewPicture(*view) != before; }, 5s)) << "the drag did not turn the picture";

  Click(view->x + view->width + kPanelWidth / 2, view->y + 20);  // the Background button, the panel's first
  EXPECT_TRUE(WaitUntil([&] { return WholeFrame(kSecondBackground).has_value(); }, 5s)) << "the button changed nothing";

  const Box old = *view;
  demotest::CompositorCommand("resize 820 520 " + Title());
  std::optional<Box> resized;
  EXPECT_TRUE(WaitUntil(
      [&] {
        resized = WholeFrame(kSecondBackground);
        return resized && resized->width != old.width && resized->height != old.height;
      },
      5s))
      << "no whole frame at the new size";

  demotest::CompositorCommand("close " + Title());
  EXPECT_EQ(host_.WaitForExit(10s), std::optional<int>(0));
  // Everything the library says starts with "ogl: "; GTK's warnings with "Gtk-".
  const std::string said = Said();
  EXPECT_EQ(said.find("ogl: "), std::string::npos) << said;
  EXPECT_EQ(said.find("Gtk-"), std::string::npos) << said;
}

}  // namespace
