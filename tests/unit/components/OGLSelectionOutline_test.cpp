// The selection outline: its settings and description, and its part of a fixed-function frame:
// nothing without a selection, the box's edges after OnPaint and after the grid, a silhouette's
// triangles, its line width scaled with the form's resolution, and every setting it changes put
// back.
#include "OGLSelectionOutline.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "HelperState.h"
#include "OGLGrid.h"
#include "OGLViewFixture.h"
#include "Registration.h"
#include "platform/Description.h"

namespace ogl::testing {
namespace {

struct ChangeCounter {
  int changes = 0;
  void Changed(plat::TObject* /*sender*/) { ++changes; }
};

pick::Box UnitBox() {
  pick::Box box;
  box.Add(pick::Vec3{0, 0, 0});
  box.Add(pick::Vec3{1, 1, 1});
  return box;
}

class OutlineTest : public OGLViewTest {
 protected:
  OutlineTest() : camera(new TOGLCamera(form)), outline(new TOGLSelectionOutline(form)) {
    camera->Position()->Set(1.0F, 3.0F, 5.0F);
    camera->Rotation()->Set(30.0F, 10.0F, 0.0F);
    view->SetCamera(camera);
    view->SetOnPaint(plat::TNotifyEvent::Bind<&Scene::Paint>(&scene));
    outline->SetOnChange(plat::TNotifyEvent::Bind<&ChangeCounter::Changed>(&counter));
  }

  TOGLCamera* camera;
  TOGLSelectionOutline* outline;
  Scene scene;
  ChangeCounter counter;
};

TEST_F(OutlineTest, StartsYellowTwoPixelsWideWithNothingSelectedAndIgnoresWidthsNotAboveZero) {
  EXPECT_EQ(outline->View(), nullptr);
  EXPECT_EQ(outline->Color(), plat::clYellow);
  EXPECT_EQ(outline->LineWidth(), 2.0F);
  EXPECT_FALSE(outline->HasSelection());
  for (const float width : {0.0F, -1.0F, std::numeric_limits<float>::quiet_NaN()}) outline->SetLineWidth(width);
  EXPECT_EQ(outline->LineWidth(), 2.0F);
  EXPECT_EQ(counter.changes, 0);
}

TEST_F(OutlineTest, ASelectionIsReportedAndAnEmptyBoxClearsIt) {
  outline->Select(UnitBox());
  EXPECT_TRUE(outline->HasSelection());
  EXPECT_EQ(counter.changes, 1);
  outline->Select(pick::Box{});
  EXPECT_FALSE(outline->HasSelection());
  EXPECT_EQ(counter.changes, 2);
  outline->ClearSelection();
  EXPECT_EQ(counter.changes, 2) << "nothing was selected";
}

TEST_F(OutlineTest, AViewDrawsItsFrameCallForCallWhileNothingIsSelected) {
  ShowView();
  const std::vector<std::string> alone = Frame();
  outline->SetView(view);
  EXPECT_EQ(Frame(), alone);
  outline->Select(UnitBox());
  EXPECT_NE(Frame(), alone);
  outline->ClearSelection();
  EXPECT_EQ(Frame(), alone) << "a selection cleared";
}

// The grid names the view after the outline and still draws first; the box is moved by 5 on X.
TEST_F(OutlineTest, TheEdgesAreDrawnAfterOnPaintAndTheGridThroughTheObjectsMatrix) {
  outline->SetView(view);
  auto* grid = new TOGLGrid(form);
  grid->SetFading(false);
  grid->SetView(view);
  outline->Select(UnitBox(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1});
  ShowView();
  const std::vector<std::string> frame = Frame();
  const std::vector<std::string> marks =
      Containing(frame, {"OnPaint", "glBegin(GL_LINES)", "glColor3f(1, 1, 0)", "SwapBuffers"});
  ASSERT_EQ(marks.size(), 5U);
  EXPECT_EQ(marks[0], "OnPaint");
  EXPECT_EQ(marks[1], "glBegin(GL_LINES)") << "the grid";
  EXPECT_EQ(marks[2], "glColor3f(1, 1, 0)") << "the outline";
  EXPECT_EQ(marks[3], "glBegin(GL_LINES)");
  EXPECT_TRUE(marks[4].starts_with("SwapBuffers"));
  const std::vector<std::string> vertices =
      Containing(Between(After(frame, "glColor3f(1, 1, 0)"), "glBegin(GL_LINES)", "glEnd()"), "glVertex3f");
  ASSERT_EQ(vertices.size(), 24U);
  EXPECT_EQ(vertices[0], "glVertex3f(5, 0, 0)");
  EXPECT_EQ(vertices[1], "glVertex3f(6, 0, 0)");
  EXPECT_EQ(vertices[23], "glVertex3f(6, 1, 1)");
  // Over the scene: the depth test off for the outline alone.
  EXPECT_EQ(Containing(After(frame, "OnPaint"), "glDisable(GL_DEPTH_TEST)").size(), 1U);
}

// A silhouette draws the mesh's triangles, placed by its matrix, as lines twice the width,
// pushed behind the surface and tested against the scene's depth; and puts back what it changed.
TEST_F(OutlineTest, ASilhouetteDrawsTheMeshsTrianglesAsWideLinesBehindItsSurface) {
  outline->SetView(view);
  const pick::TPickMesh mesh({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 1, 2, 0, 1, 3});
  outline->SelectSilhouette(mesh, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1});
  EXPECT_TRUE(outline->SilhouetteSelected());
  ShowView();
  const std::vector<std::string> frame = After(Frame(), "OnPaint");
  EXPECT_EQ(Containing(frame, "glPushAttrib(").size(), 1U);
  for (const char* call : {"glLineWidth(4)", "glEnable(GL_DEPTH_TEST)", "glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)",
                           "glEnable(GL_POLYGON_OFFSET_LINE)", "glPolygonOffset(8, 4)", "glDepthMask(0)"}) {
    EXPECT_FALSE(Containing(frame, call).empty()) << call;
  }
  const std::vector<std::string> vertices =
      Containing(Between(frame, "glBegin(GL_TRIANGLES)", "glEnd()"), "glVertex3f");
  EXPECT_EQ(vertices, (std::vector<std::string>{"glVertex3f(5, 0, 0)", "glVertex3f(6, 0, 0)", "glVertex3f(5, 1, 0)",
                                                "glVertex3f(5, 0, 0)", "glVertex3f(6, 0, 0)", "glVertex3f(5, 0, 1)"}));
  EXPECT_EQ(Now(), scene.left);
  outline->Select(UnitBox());
  EXPECT_FALSE(outline->SilhouetteSelected()) << "a box selected after it";
  EXPECT_TRUE(Containing(After(Frame(), "glColor3f(1, 1, 0)"), "glPolygonMode").empty());
  outline->SelectSilhouette(pick::TPickMesh({}, {}));
  EXPECT_FALSE(outline->HasSelection()) << "a mesh without triangles selects nothing";
}

TEST_F(OutlineTest, TheLineWidthGrowsWithTheFormsResolution) {
  outline->SetView(view);
  outline->Select(UnitBox());
  ShowView();
  const struct {
    int pixelsPerInch;
    float width;
    const char* call;
  } cases[] = {{96, 2.0F, "glLineWidth(2)"},
               {192, 2.0F, "glLineWidth(4)"},
               {144, 3.0F, "glLineWidth(4.5)"},
               {72, 2.0F, "glLineWidth(2)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixelsPerInch);
    form->SetPixelsPerInch(c.pixelsPerInch);
    outline->SetLineWidth(c.width);
    EXPECT_EQ(Containing(Frame(), "glLineWidth(").size(), 1U);
    EXPECT_EQ(Containing(Frame(), c.call).size(), 1U);
  }
}

// From the view's own settings and from odd ones that OnPaint leaves.
TEST_F(OutlineTest, EverySettingTheOutlineChangesIsPutBack) {
  outline->SetView(view);
  outline->Select(UnitBox());
  ShowView();
  for (const bool odd : {false, true}) {
    SCOPED_TRACE(odd ? "odd settings" : "the view's own");
    scene.odd = odd;
    Frame();
    EXPECT_EQ(Now(), scene.left);
  }
}

// A plain form: only the registry names the outline's class; the selection is not stored.
TEST_F(OutlineTest, ADescriptionCarriesEverySettingAndReadsBackToTheSameText) {
  RegisterComponentClasses();
  form->SetName("Form2");
  view->SetName("View1");
  camera->SetName("Camera1");
  outline->SetName("Outline1");
  outline->SetView(view);
  outline->SetColor(static_cast<plat::TColor>(0x123456));
  outline->SetLineWidth(3.5F);
  outline->Select(UnitBox());
  const std::string text = plat::WriteDescription(*form);
  EXPECT_NE(text.find("  object Outline1: TOGLSelectionOutline\n"
                      "    View = View1\n"
                      "    Color = $00123456\n"
                      "    LineWidth = 3.5\n"
                      "  end\n"),
            std::string::npos)
      << text;
  plat::Free(form);

  auto* read = new plat::TForm(&application());
  plat::ReadDescription(*read, text, "outline");
  const auto* o = dynamic_cast<TOGLSelectionOutline*>(read->FindComponent("Outline1"));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->View(), read->FindComponent("View1"));
  EXPECT_EQ(o->Color(), static_cast<plat::TColor>(0x123456));
  EXPECT_EQ(o->LineWidth(), 3.5F);
  EXPECT_FALSE(o->HasSelection());
  EXPECT_EQ(plat::WriteDescription(*read), text);
}

TEST_F(OutlineTest, AViewDestroyedFirstIsForgotten) {
  outline->SetView(view);
  outline->Select(UnitBox());
  ShowView();
  plat::Free(view);
  view = nullptr;
  EXPECT_EQ(outline->View(), nullptr);
}

}  // namespace
}  // namespace ogl::testing
