// The viewer's window on the testing backend and the recording OpenGL, with a small model
// written for the test: its title and framing, the keys for the drawing modes and what it
// hands to the camera controller, and a frame drawn from arrays without allocating.
#include "ViewerForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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
    model_ = std::make_unique<Model>(path);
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

  static unsigned short Press(unsigned short key) {
    ViewerForm->ViewKeyDown(ViewerForm->View, key, 0);
    return key;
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

TEST_F(ViewerFormTest, KeysSwitchTheDrawingModesAndTheRestGoToTheController) {
  const struct {
    unsigned short key;
    ogl::TPolygonMode polygons;
    ogl::TShadeModel shading;
  } modes[] = {{'W', ogl::pmLine, ogl::smSmooth}, {'F', ogl::pmFill, ogl::smFlat}, {'S', ogl::pmFill, ogl::smSmooth}};
  for (const auto& mode : modes) {
    EXPECT_EQ(Press(mode.key), 0);
    EXPECT_EQ(ViewerForm->View->PolygonMode(), mode.polygons);
    EXPECT_EQ(ViewerForm->View->ShadeModel(), mode.shading);
  }
  EXPECT_EQ(Press('X'), 0);
  EXPECT_TRUE(ViewerForm->View->Coordinates()->Visible());
  EXPECT_EQ(Press('G'), 0);
  EXPECT_TRUE(ViewerForm->View->Fog()->Enabled());
  EXPECT_EQ(Press('O'), 0);
  EXPECT_TRUE(ViewerForm->Turntable->Enabled());
  EXPECT_EQ(Press('O'), 0);
  EXPECT_EQ(Press(plat::VK_LEFT), 0);
  EXPECT_TRUE(ViewerForm->Controller->Moving());
  EXPECT_EQ(Press('R'), 0);
  EXPECT_FALSE(ViewerForm->Controller->Moving());
  EXPECT_EQ(Press('Q'), 'Q');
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
