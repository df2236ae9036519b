// The viewer's window on the testing backend and the recording OpenGL, with a small model
// written for the test: its title and framing, the user's keys, drag and wheel reaching the
// drawing modes and the camera controller, a click selecting the mesh under it, and a frame
// drawn from arrays without allocating.
#include "ViewerForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "ModelImport.h"
#include "TestingEnvironment.h"
#include "allocation/AllocationHook.h"
#include "platform/VirtualKeys.h"
#include "recording_gl/RecordingGL.h"

namespace viewer {
namespace {

// A box from (1, 0, -2) to (2, 1, 0), six faces of two triangles each.
constexpr const char* kBox =
    "v 1 0 -2\nv 2 0 -2\nv 2 1 -2\nv 1 1 -2\nv 1 0 0\nv 2 0 0\nv 2 1 0\nv 1 1 0\n"
    "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n";

class ViewerFormTest : public plat::testing::TestingEnvironment {
 protected:
  ViewerFormTest() {
    std::string folder = (std::filesystem::temp_directory_path() / "oglview-test-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no scratch folder");
    folder_ = folder;
    const std::string path = folder + "/box.obj";
    std::ofstream(path) << kBox;
    model_ = std::make_unique<Model>(ImportModel(path));
    TheStartup = {model_.get(), "box.obj", false};
    plat::testing::ResetGLState();
    application().CreateForm(ViewerForm);
  }
  ~ViewerFormTest() override {
    std::filesystem::remove_all(folder_);
    TheStartup = {};
  }

  // Shows the window and paints until the view has nothing left to paint.
  void Paint() {
    ViewerForm->Show();
    while (backend().Window(ViewerForm->View->WindowHandle())->update.Pending()) backend().ProcessNextMessage();
  }

  // Runs the loop until everything injected so far is delivered and the camera's glide, if
  // one started, has ended.
  void Deliver() {
    const std::uint64_t limit = backend().Now() + 5000;
    do {
      backend().At(backend().Now() + 10, [this] { backend().PostQuitMessage(0); });
      while (backend().ProcessNextMessage()) {
      }
    } while (ViewerForm->Controller->Moving() && backend().Now() < limit);
  }

  // A key pressed and released by the user, over the shown window.
  void Press(unsigned short key) {
    backend().PressKey(key, true);
    backend().PressKey(key, false);
    Deliver();
  }

  [[nodiscard]] static double Distance() {
    const ogl::TOGLVector& eye = *ViewerForm->Camera->Position();
    const ogl::TOGLVector& target = *ViewerForm->Controller->Target();
    return std::hypot(eye.X() - target.X(), eye.Y() - target.Y(), eye.Z() - target.Z());
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Model> model_;
};

TEST_F(ViewerFormTest, TheTitleNamesTheFileAndTrianglesAndTheModelIsFramed) {
  EXPECT_EQ(ViewerForm->Caption(), "box.obj - 12 triangles");
  EXPECT_EQ(ViewerForm->View->Width(), ViewerForm->ClientWidth());
  EXPECT_EQ(ViewerForm->View->Height(), ViewerForm->ClientHeight());
  const ogl::TOGLVector& target = *ViewerForm->Controller->Target();
  EXPECT_FLOAT_EQ(target.X(), 1.5F);
  EXPECT_FLOAT_EQ(target.Y(), 0.5F);
  EXPECT_FLOAT_EQ(target.Z(), -1.0F);
  EXPECT_FALSE(ViewerForm->Turntable->Enabled());
}

// The keys come the user's way: to the view, which has the focus from the start (its
// TabStop), through the controller, which takes its own keys, to the window's handler.
TEST_F(ViewerFormTest, KeysSwitchTheDrawingModesAndTheControllersKeysMoveTheCamera) {
  Paint();
  ASSERT_TRUE(ViewerForm->View->Focused());
  const struct {
    unsigned short key;
    ogl::TPolygonMode polygons;
    ogl::TShadeModel shading;
  } modes[] = {{'W', ogl::pmLine, ogl::smSmooth}, {'F', ogl::pmFill, ogl::smFlat}, {'S', ogl::pmFill, ogl::smSmooth}};
  for (const auto& mode : modes) {
    Press(mode.key);
    EXPECT_EQ(ViewerForm->View->PolygonMode(), mode.polygons);
    EXPECT_EQ(ViewerForm->View->ShadeModel(), mode.shading);
  }
  Press('X');
  EXPECT_TRUE(ViewerForm->View->Coordinates()->Visible());
  Press('G');
  EXPECT_TRUE(ViewerForm->View->Fog()->Enabled());
  Press('O');
  EXPECT_TRUE(ViewerForm->Turntable->Enabled());
  Press('O');
  EXPECT_FALSE(ViewerForm->Turntable->Enabled());
  const float yaw = ViewerForm->Camera->Rotation()->Y();
  Press(plat::VK_LEFT);
  EXPECT_NEAR(ViewerForm->Camera->Rotation()->Y(), yaw - 5.0F, 1e-3);
  Press('R');
  EXPECT_NEAR(ViewerForm->Camera->Rotation()->Y(), yaw, 1e-4);
  Press(plat::VK_RIGHT);
  Press(plat::VK_HOME);
  EXPECT_NEAR(ViewerForm->Camera->Rotation()->Y(), yaw, 1e-4);
  // The handler leaves the keys that are not its own.
  unsigned short other = 'Q';
  ViewerForm->ViewKeyDown(ViewerForm->View, other, 0);
  EXPECT_EQ(other, 'Q');
}

TEST_F(ViewerFormTest, ADragTurnsTheModelAndTheWheelBringsItCloser) {
  Paint();
  ogl::TOGLView& view = *ViewerForm->View;
  const float yaw = ViewerForm->Camera->Rotation()->Y();
  backend().MovePointer(view.WindowHandle(), 100, 100);
  backend().PressButton(plat::mbLeft, true);
  Deliver();
  backend().MovePointer(view.WindowHandle(), 150, 100);
  backend().PressButton(plat::mbLeft, false);
  Deliver();
  EXPECT_NEAR(ViewerForm->Camera->Rotation()->Y(), yaw + 50.0 * 360.0 / view.ClientHeight(), 1e-3);
  const double distance = Distance();
  backend().TurnWheel(120, false);
  Deliver();
  EXPECT_NEAR(Distance(), distance * 0.9, distance * 1e-5);
}

// The press at the view's middle, where the framed box is, then the release `dx`, `dy` away:
// a click up to 3 pixels on each axis, a drag, which the controller keeps, beyond.
TEST_F(ViewerFormTest, AClickSelectsTheMeshUnderItAndADragDoesNot) {
  Paint();
  ogl::TOGLView& view = *ViewerForm->View;
  const int middleX = view.ClientWidth() / 2;
  const int middleY = view.ClientHeight() / 2;
  const struct {
    int dx;
    int dy;
    bool selects;
  } cases[] = {{0, 0, true}, {3, -3, true}, {4, 0, false}, {0, 40, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    Press(plat::VK_ESCAPE);
    Press('R');
    backend().MovePointer(view.WindowHandle(), middleX, middleY);
    backend().PressButton(plat::mbLeft, true);
    Deliver();
    backend().MovePointer(view.WindowHandle(), middleX + c.dx, middleY + c.dy);
    backend().PressButton(plat::mbLeft, false);
    Deliver();
    EXPECT_EQ(ViewerForm->Outline->HasSelection(), c.selects);
    const std::string& caption = ViewerForm->Caption();
    if (c.selects) {
      EXPECT_TRUE(caption.starts_with("box.obj - 12 triangles - ") && caption.ends_with(": 12 triangles")) << caption;
    } else {
      EXPECT_EQ(caption, "box.obj - 12 triangles");
    }
  }
}

TEST_F(ViewerFormTest, EscapeAndAClickOnEmptySpaceClearTheSelection) {
  Paint();
  ogl::TOGLView& view = *ViewerForm->View;
  const auto click = [&](int x, int y) {
    backend().MovePointer(view.WindowHandle(), x, y);
    backend().PressButton(plat::mbLeft, true);
    backend().PressButton(plat::mbLeft, false);
    Deliver();
  };
  click(view.ClientWidth() / 2, view.ClientHeight() / 2);
  ASSERT_TRUE(ViewerForm->Outline->HasSelection());
  Press(plat::VK_ESCAPE);
  EXPECT_FALSE(ViewerForm->Outline->HasSelection());
  EXPECT_EQ(ViewerForm->Caption(), "box.obj - 12 triangles");
  click(view.ClientWidth() / 2, view.ClientHeight() / 2);
  ASSERT_TRUE(ViewerForm->Outline->HasSelection());
  click(2, 2);
  EXPECT_FALSE(ViewerForm->Outline->HasSelection());
  EXPECT_EQ(ViewerForm->Caption(), "box.obj - 12 triangles");
}

// The panel's list selects by the mesh's number: the same outline and caption as a click on
// the mesh, and the selection it reads back, which Escape clears.
TEST_F(ViewerFormTest, SelectingAMeshByItsNumberDoesWhatAClickOnItDoes) {
  Paint();
  ogl::TOGLView& view = *ViewerForm->View;
  backend().MovePointer(view.WindowHandle(), view.ClientWidth() / 2, view.ClientHeight() / 2);
  backend().PressButton(plat::mbLeft, true);
  backend().PressButton(plat::mbLeft, false);
  Deliver();
  ASSERT_EQ(ViewerForm->SelectedMesh(), std::optional<std::size_t>(0));
  const std::string clicked = ViewerForm->Caption();
  Press(plat::VK_ESCAPE);
  EXPECT_EQ(ViewerForm->SelectedMesh(), std::nullopt);

  ViewerForm->SelectMesh(0);
  EXPECT_EQ(ViewerForm->SelectedMesh(), std::optional<std::size_t>(0));
  EXPECT_TRUE(ViewerForm->Outline->HasSelection());
  EXPECT_EQ(ViewerForm->Caption(), clicked);
  ViewerForm->SelectMesh(std::nullopt);
  EXPECT_FALSE(ViewerForm->Outline->HasSelection());
  EXPECT_EQ(ViewerForm->Caption(), "box.obj - 12 triangles");
}

TEST_F(ViewerFormTest, AFrameDrawsTheModelFromArraysWithoutAllocating) {
  Paint();
  // The call log allocates its entries; the frame itself must not.
  plat::testing::CallLog::Instance().SetRecording(false);
  ViewerForm->View->Redraw();
  const std::size_t before = plat::testing::Allocations();
  Paint();
  EXPECT_EQ(plat::testing::Allocations(), before);
  plat::testing::CallLog::Instance().SetRecording(true);
  ViewerForm->View->Redraw();
  ClearLog();
  Paint();
  EXPECT_EQ(std::count(log().begin(), log().end(), "glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_INT, 1)"), 1);
  EXPECT_EQ(plat::testing::BeginEndPairs(), 0);
}

}  // namespace
}  // namespace viewer
