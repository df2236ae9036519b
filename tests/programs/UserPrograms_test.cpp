// User programs on a desktop, as a person sees them: the picture a program shows first is
// the one it draws again in the same state (the R key redraws every view, changing nothing),
// pixel for pixel, and the first frame it presents is that picture of its view; a drag with
// the camera controller turns the picture of every view on the camera; after the window is
// resized the views fill their new places and show no stale frame; a close ends the program
// with status 0. OGL_TEST_DESKTOP chooses the desktop, OGL_TEST_WINDOW_MANAGER=openbox starts
// a window manager on X11 first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "Desktop.h"
#include "ProgramRun.h"
#include "ScenePictures.h"
#include "WindowManager.h"

namespace demotest {
void PrintTo(const Box& b, std::ostream* out) {
  *out << "(" << b.x << ", " << b.y << ") " << b.width << " by " << b.height;
}
}  // namespace demotest

namespace userprograms {
namespace {

using demotest::Box;
using demotest::Image;
using std::chrono::milliseconds;
using std::chrono::seconds;

enum class Layout { client, anchored, split };

struct ProgramCase {
  const char* name;
  std::string (*executable)();
  std::vector<std::string> arguments;
  const char* title;
  Layout layout;
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

struct Scene {
  Box client;
  std::vector<Box> views;
};

std::size_t ViewCount(Layout layout) { return layout == Layout::split ? 2 : 1; }

std::vector<Box> ExpectedViews(Layout layout, const Box& c) {
  switch (layout) {
    case Layout::client:
      return {c};
    case Layout::anchored:
      return {{c.x + 8, c.y + 8, c.width - 16, c.height - 16}};
    case Layout::split:
      return {{c.x, c.y, 320, c.height}, {c.x + 320, c.y, c.width - 320, c.height}};
  }
  return {};
}

// Where the client area is, from the views' places where the picture is not exactly it.
Box ClientAround(Layout layout, const std::vector<Box>& views) {
  const Box& first = views.front();
  switch (layout) {
    case Layout::client:
      return first;
    case Layout::anchored:
      return {first.x - 8, first.y - 8, first.width + 16, first.height + 16};
    case Layout::split:
      return {first.x, first.y, first.width + views.back().width, first.height};
  }
  return first;
}

std::optional<Scene> FindScene(const Image& picture, Layout layout, bool pictureIsClientArea) {
  Scene scene;
  for (std::size_t i = 0; i < ViewCount(layout); ++i) {
    const auto box = demotest::BoxOfColour(picture, kViewBackgrounds[i]);
    if (!box) return std::nullopt;
    scene.views.push_back(*box);
  }
  scene.client = pictureIsClientArea ? Box{0, 0, picture.width, picture.height} : ClientAround(layout, scene.views);
  return scene;
}

Point CentreOf(const Box& box) { return {box.x + box.width / 2, box.y + box.height / 2}; }

class UserProgram : public ::testing::TestWithParam<ProgramCase> {
 protected:
  static void SetUpTestSuite() {
    const char* manager = std::getenv("OGL_TEST_WINDOW_MANAGER");
    if (manager != nullptr && std::string(manager) == "openbox") {
      managerFolder_ = std::make_unique<demotest::ScratchFolder>();
      manager_ = std::make_unique<demotest::WindowManager>(managerFolder_->File("openbox.log"));
    }
  }
  static void TearDownTestSuite() {
    manager_.reset();
    managerFolder_.reset();
  }
  static bool WindowManagerRuns() { return manager_ != nullptr; }

  void SetUp() override {
    const ProgramCase& c = GetParam();
    run_ = std::make_unique<ProgramRun>(c.executable(), c.arguments);
    desktop_ = MakeDesktop(c.title);
    ASSERT_TRUE(desktop_->WaitForWindow(c.title, seconds(10))) << run_->Output();
    ASSERT_TRUE(run_->WaitForFrames(1, seconds(10))) << "no frame: " << run_->Output();
  }

  // The picture once it has stopped changing: two looks a quarter of a second apart are the
  // same, and no frame came between them.
  std::optional<Image> Settled() {
    const auto deadline = std::chrono::steady_clock::now() + seconds(8);
    std::optional<Image> last = desktop_->Look();
    std::size_t frames = run_->Frames();
    while (std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(250));
      std::optional<Image> now = desktop_->Look();
      const std::size_t framesNow = run_->Frames();
      if (now && last && *now == *last && framesNow == frames) return now;
      last = std::move(now);
      frames = framesNow;
    }
    return std::nullopt;
  }

  // Every view drawn again through the R key, and the picture then.
  std::optional<Image> Redrawn() {
    // Once the window has settled: a form that shows only when all its views have drawn takes
    // the keyboard only then, and the frames counted must be the key's.
    Settled();
    const std::size_t before = run_->Frames();
    desktop_->PressRedrawKey();
    EXPECT_TRUE(run_->WaitForFrames(before + ViewCount(GetParam().layout), seconds(5)))
        << "the R key did not redraw every view";
    return Settled();
  }

  // The scene in `picture`, with its views where the layout puts them and the camera's
  // target at the centre of each.
  std::optional<Scene> ExpectScene(const Image& picture, const std::string& what) {
    const Layout layout = GetParam().layout;
    const auto scene = FindScene(picture, layout, desktop_->LooksAtClientArea());
    EXPECT_TRUE(scene) << what << ": a view's background does not show";
    if (!scene) return std::nullopt;
    EXPECT_EQ(scene->views, ExpectedViews(layout, scene->client)) << what << ": the views are not laid out";
    for (const Box& view : scene->views) {
      const auto marker = MarkerCentre(picture, view);
      const Point centre = CentreOf(view);
      EXPECT_TRUE(marker && std::abs(marker->x - centre.x) <= 1.5 && std::abs(marker->y - centre.y) <= 1.5)
          << what << ": the target is not at the centre (" << centre.x << ", " << centre.y << ") of the view at "
          << testing::PrintToString(view) << " but at "
          << (marker ? std::to_string(marker->x) + ", " + std::to_string(marker->y) : "no place");
    }
    return scene;
  }

  void ExpectSamePicture(const Image& shown, const Image& redrawn, const std::string& what) {
    const std::string name = std::string(GetParam().name) + "-" + what;
    EXPECT_TRUE(shown == redrawn) << what << ": the picture shown differs from the same state drawn again: "
                                  << Difference(shown, redrawn) << " (kept: " << Keep(shown, name + "-shown") << ", "
                                  << Keep(redrawn, name + "-redrawn") << ")";
  }

  void ExpectCloseEndsWithStatusZero() {
    desktop_->Close();
    const auto status = run_->process().WaitForExit(seconds(5));
    ASSERT_TRUE(status) << "still running five seconds after the close request";
    EXPECT_EQ(*status, 0) << run_->Output();
  }

  std::unique_ptr<ProgramRun> run_;
  std::unique_ptr<Desktop> desktop_;

 private:
  static std::unique_ptr<demotest::ScratchFolder> managerFolder_;
  static std::unique_ptr<demotest::WindowManager> manager_;
};

std::unique_ptr<demotest::ScratchFolder> UserProgram::managerFolder_;
std::unique_ptr<demotest::WindowManager> UserProgram::manager_;

TEST_P(UserProgram, FirstPictureIsTheSameStateDrawnAgainAndACloseEndsWithZero) {
  const auto first = Settled();
  ASSERT_TRUE(first) << "the picture never stopped changing: " << run_->Output();
  const std::size_t framesShown = run_->Frames();
  const auto again = Redrawn();
  ASSERT_TRUE(again);
  ExpectScene(*first, "the first picture");
  const auto scene = ExpectScene(*again, "redrawn");
  ExpectSamePicture(*first, *again, "first");
  RecordProperty("frames_before_redraw", static_cast<int>(framesShown));

  // The first frame presented is one view's frame of that state, as the screen shows it.
  if (ProgramRun::CountsFrames() && scene) {
    const auto frame = demotest::ReadPpm(run_->File("frame-1.ppm"));
    ASSERT_TRUE(frame) << "the first frame was not captured";
    bool found = false;
    for (const Box& view : scene->views) found = found || *frame == demotest::Crop(*again, view);
    EXPECT_TRUE(found) << "the first frame presented (" << frame->width << " by " << frame->height
                       << ") is no view's picture of the state drawn again (kept: "
                       << Keep(*frame, std::string(GetParam().name) + "-frame-1") << ")";
  }
  ExpectCloseEndsWithStatusZero();
}

TEST_P(UserProgram, PictureFollowsDragsInEveryViewAndResizes) {
  // From a picture of the present state, whatever the first one showed.
  auto before = Redrawn();
  ASSERT_TRUE(before) << run_->Output();
  auto scene = FindScene(*before, GetParam().layout, desktop_->LooksAtClientArea());
  ASSERT_TRUE(scene) << "a view's background does not show";
  for (std::size_t dragged = 0; dragged < scene->views.size(); ++dragged) {
    SCOPED_TRACE("a drag in view " + std::to_string(dragged));
    const Point from = CentreOf(scene->views[dragged]);
    const Point start{from.x - scene->client.x, from.y - scene->client.y};
    desktop_->Drag(start, {start.x + 90, start.y + 40});
    const auto after = Settled();
    ASSERT_TRUE(after);
    for (std::size_t view = 0; view < scene->views.size(); ++view) {
      EXPECT_GT(DifferingPixels(*before, *after, scene->views[view]), 500)
          << "view " << view << " still shows the picture from before the drag";
    }
    ExpectScene(*after, "after the drag");
    before = after;
  }

  desktop_->ResizeClientArea(500, 360);
  const auto resized = Settled();
  ASSERT_TRUE(resized);
  const auto resizedScene = ExpectScene(*resized, "resized");
  if (resizedScene) {
    EXPECT_EQ(resizedScene->client.width, 500);
    EXPECT_EQ(resizedScene->client.height, 360);
  }
  const auto again = Redrawn();
  ASSERT_TRUE(again);
  ExpectSamePicture(*resized, *again, "resized");
  ExpectCloseEndsWithStatusZero();
}

TEST_P(UserProgram, PictureFillsTheWindowAfterEachCornerDragOfTheFrame) {
  if (!WindowManagerRuns())
    GTEST_SKIP() << "the frame's corner needs a window manager (OGL_TEST_WINDOW_MANAGER=openbox)";
  auto before = Settled();
  ASSERT_TRUE(before) << run_->Output();
  for (int drag = 1; drag <= 3; ++drag) {
    SCOPED_TRACE("corner drag " + std::to_string(drag));
    desktop_->DragFrameCorner(20, 12);
    const auto after = Settled();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->width, before->width + 20);
    EXPECT_EQ(after->height, before->height + 12);
    ExpectScene(*after, "after the corner drag");
    before = after;
  }
  ExpectCloseEndsWithStatusZero();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, UserProgram,
    ::testing::Values(ProgramCase{"client", &OrbitProgram, {}, "User orbit", Layout::client},
                      ProgramCase{"anchored", &OrbitProgram, {"--anchored"}, "User orbit", Layout::anchored},
                      ProgramCase{"split", &SplitProgram, {}, "User split", Layout::split}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace userprograms
