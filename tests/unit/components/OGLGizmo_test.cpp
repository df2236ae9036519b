// The orientation gizmo as a component: its description, its size at the form's resolution,
// its place in a frame after the grid with every setting it changes put back (fixed-function
// and core profile), and a press on an axis end turning the camera through its controller
// while every other press stays the controller's.
#include "OGLGizmo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "OGLGrid.h"
#include "OGLViewFixture.h"
#include "Registration.h"
#include "platform/Description.h"
#include "platform/WindowSystem.h"
// After gl.h.
#include <GL/glext.h>

namespace ogl::testing {
namespace {

using plat::testing::CallLog;

long Count(const std::vector<std::string>& entries, const std::string& prefix) {
  return std::count_if(entries.begin(), entries.end(), [&](const std::string& e) { return e.starts_with(prefix); });
}

// What the recording keeps of the settings the gizmo changes, and the core profile's bindings.
struct Settings {
  std::array<bool, 6> enabled;
  GLfloat lineWidth;
  std::array<float, 4> color;
  GLenum matrixMode;
  std::array<float, 16> modelView;
  std::array<float, 16> projection;
  int attribDepth;
  GLuint program;
  GLuint vertexArray;
  bool depthMask;

  friend bool operator==(const Settings&, const Settings&) = default;
};

Settings Now() {
  namespace gl = plat::testing;
  std::array<bool, 6> enabled{};
  const GLenum caps[] = {GL_LIGHTING, GL_TEXTURE_2D, GL_LINE_STIPPLE, GL_DEPTH_TEST, GL_BLEND, GL_FOG};
  std::transform(std::begin(caps), std::end(caps), enabled.begin(), [](GLenum cap) { return gl::IsEnabled(cap); });
  return {enabled,
          gl::LineWidth(),
          gl::CurrentColor(),
          gl::MatrixMode(),
          gl::ModelViewMatrix(),
          gl::ProjectionMatrix(),
          gl::AttribStackDepth(),
          gl::CurrentProgram(),
          gl::VertexArrayBinding(),
          gl::DepthMask()};
}

// OnPaint: leaves the depth test, lighting, fog and a colour on, and notes what it left.
struct Scene {
  bool core = false;
  Settings left{};
  void Paint(plat::TObject* /*sender*/) {
    CallLog::Instance().Add("OnPaint");
    glEnable(GL_DEPTH_TEST);
    if (core) {
      reinterpret_cast<PFNGLUSEPROGRAMPROC>(plat::wglGetProcAddress("glUseProgram"))(77);
      reinterpret_cast<PFNGLBINDVERTEXARRAYPROC>(plat::wglGetProcAddress("glBindVertexArray"))(88);
    } else {
      glEnable(GL_LIGHTING);
      glEnable(GL_FOG);
      glColor4f(0.25F, 0.5F, 0.75F, 0.5F);
      glTranslatef(1.0F, 2.0F, 3.0F);
    }
    left = Now();
  }
};

class GizmoTest : public OGLViewTest {
 protected:
  GizmoTest() : camera(new TOGLCamera(form)), controller(new TOGLCameraController(form)), gizmo(new TOGLGizmo(form)) {
    camera->Position()->Set(0.0F, 0.0F, 5.0F);
    view->SetCamera(camera);
    view->SetOnPaint(plat::TNotifyEvent::Bind<&Scene::Paint>(&scene));
    controller->SetView(view);
    controller->SetCamera(camera);
    gizmo->SetName("Gizmo1");
  }

  void UseCoreProfile() {
    plat::testing::DefineCoreProfileCalls(backend());
    scene.core = true;
    view->SetContextMajor(3);
    view->SetContextMinor(2);
    view->SetContextProfile(cpCore);
  }

  // Where the label of `end` is in the view now.
  [[nodiscard]] gizmo::ScreenEnd EndInView(gizmo::End end) const {
    for (const gizmo::ScreenEnd& e : gizmo->EndsInView()) {
      if (e.end == end) return e;
    }
    ADD_FAILURE();
    return {};
  }

  void Press(double x, double y) { controller->MouseDown(plat::mbLeft, 0, static_cast<int>(x), static_cast<int>(y)); }

  TOGLCamera* camera;
  TOGLCameraController* controller;
  TOGLGizmo* gizmo;
  Scene scene;
};

TEST_F(GizmoTest, ADescriptionCarriesEverySettingAndReadsBackToTheSameText) {
  RegisterComponentClasses();
  form->SetName("Form2");
  view->SetName("View1");
  controller->SetName("Controller1");
  camera->SetName("Camera1");
  gizmo->SetView(view);
  gizmo->SetController(controller);
  gizmo->SetCorner(gizmo::gcTopRight);
  gizmo->SetSize(120);
  const std::string text = plat::WriteDescription(*form);
  EXPECT_NE(text.find("  object Gizmo1: TOGLGizmo\n"
                      "    View = View1\n"
                      "    Controller = Controller1\n"
                      "    Corner = gcTopRight\n"
                      "    Size = 120\n"
                      "  end\n"),
            std::string::npos)
      << text;
  plat::Free(form);
  auto* read = new plat::TForm(&application());
  plat::ReadDescription(*read, text, "gizmo");
  const auto* g = dynamic_cast<TOGLGizmo*>(read->FindComponent("Gizmo1"));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->View(), read->FindComponent("View1"));
  EXPECT_EQ(g->Controller(), read->FindComponent("Controller1"));
  EXPECT_EQ(g->Corner(), gizmo::gcTopRight);
  EXPECT_EQ(plat::WriteDescription(*read), text);
}

// 96 pixels per inch is one pixel a point; a form scaled to 144 draws it half as large again.
TEST_F(GizmoTest, ItsSizeIsInPointsAtTheFormsResolution) {
  EXPECT_EQ(gizmo->Size(), 80);
  gizmo->SetSize(8);
  EXPECT_EQ(gizmo->Size(), 80) << "too small to click";
  gizmo->SetView(view);
  EXPECT_EQ(gizmo->LayoutInView().side, 80.0);
  form->SetPixelsPerInch(144);
  EXPECT_EQ(gizmo->LayoutInView().side, 120.0);
  EXPECT_EQ(gizmo->LayoutInView().width, view->ClientWidth());
}

TEST_F(GizmoTest, AViewItDoesNotNameDrawsItsFrameCallForCall) {
  ShowView();
  const std::vector<std::string> alone = Frame();
  gizmo->SetView(NewView());
  EXPECT_EQ(Frame(), alone);
  gizmo->SetView(view);
  EXPECT_NE(Frame(), alone);
  plat::Free(gizmo);
  EXPECT_EQ(Frame(), alone) << "a gizmo freed";
}

// Named before the grid, it still draws after it; the view's own matrices stay as OnPaint left them.
TEST_F(GizmoTest, ItDrawsAfterTheGridOverTheSceneAndPutsBackEverySetting) {
  gizmo->SetView(view);
  auto* grid = new TOGLGrid(form);
  grid->SetFading(false);
  grid->SetView(view);
  ShowView();
  const std::vector<std::string> frame = Frame();
  const std::vector<std::string> begins =
      Containing(After(frame, "OnPaint"), std::vector<std::string>{"glVertex3f(", "glBegin"});
  ASSERT_FALSE(begins.empty());
  const auto gridBegin = std::find(begins.begin(), begins.end(), "glBegin(GL_LINES)");
  const auto gizmoBegin = std::find(gridBegin + 1, begins.end(), "glBegin(GL_LINES)");
  ASSERT_NE(gizmoBegin, begins.end()) << "two line batches";
  // The grid's lines lie on the ground, the gizmo's at depth 0 in client pixels.
  EXPECT_NE(std::find(begins.begin(), gizmoBegin, "glVertex3f(-10, 0, -10)"), gizmoBegin);
  EXPECT_EQ(Count(Between(frame, "OnPaint", "SwapBuffers(1002)"), "glDisable(GL_DEPTH_TEST)"), 1);
  EXPECT_EQ(Now(), scene.left);
}

TEST_F(GizmoTest, InACoreProfileItDrawsWithShadersOverTheSceneAndPutsBackWhatOnPaintLeftBound) {
  UseCoreProfile();
  gizmo->SetView(view);
  ShowView();
  const std::vector<std::string> frame = Frame();
  for (const char* fixed : {"glBegin", "glPushAttrib", "glLoadMatrixf", "glMatrixMode", "glColor"}) {
    EXPECT_EQ(Count(frame, fixed), 0) << fixed;
  }
  const std::vector<std::string> after = After(frame, "OnPaint");
  EXPECT_EQ(Count(after, "glDrawArrays(GL_LINES, 0, "), 1);
  EXPECT_EQ(Count(after, "glBufferData"), 0) << "the same lines as the frame before";
  EXPECT_EQ(Now(), scene.left);
  EXPECT_TRUE(Now().enabled[3]) << "the depth test OnPaint left on";
  camera->Rotation()->Set(0.0F, 20.0F, 0.0F);
  EXPECT_EQ(Count(Frame(), "glBufferData"), 1) << "turned lines go up again";
  EXPECT_EQ(plat::testing::LiveObjects(), 3);
  plat::Free(gizmo);
  EXPECT_EQ(plat::testing::LiveObjects(), 0) << "its objects given back when it goes";
}

// A pose from which all six labels lie apart; the controller without a glide.
TEST_F(GizmoTest, APressOnAnAxisEndTurnsTheCameraToLookAlongItFromThatEnd) {
  gizmo->SetView(view);
  gizmo->SetController(controller);
  ShowView();
  const struct {
    gizmo::End end;
    float yaw, pitch;
  } cases[] = {{{0, false}, -90, 0}, {{0, true}, 90, 0}, {{1, false}, 30, 90},
               {{1, true}, 30, -90}, {{2, false}, 0, 0}, {{2, true}, 180, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.end.axis) + (c.end.negative ? "-" : "+"));
    controller->TurnTo(30.0F, 20.0F);
    const gizmo::ScreenEnd end = EndInView(c.end);
    Press(end.labelX, end.labelY);
    controller->MouseUp(plat::mbLeft, 0, static_cast<int>(end.labelX), static_cast<int>(end.labelY));
    EXPECT_NEAR(std::remainder(camera->Rotation()->Y() - c.yaw, 360.0F), 0.0F, 1e-4) << camera->Rotation()->Y();
    EXPECT_NEAR(camera->Rotation()->X(), c.pitch, 1e-4);
    // Still the same distance from the target at the origin, on the axis' end side.
    const TOGLPosition& eye = *camera->Position();
    const std::array<float, 3> at{eye.X(), eye.Y(), eye.Z()};
    EXPECT_NEAR(at[static_cast<std::size_t>(c.end.axis)], c.end.negative ? -5.0F : 5.0F, 1e-4);
  }
}

// The drag a press elsewhere starts turns the camera; a press on the gizmo starts none.
TEST_F(GizmoTest, APressOnTheGizmoStartsNoDragAndEveryOtherPressStaysTheControllers) {
  gizmo->SetView(view);
  gizmo->SetController(controller);
  ShowView();
  const gizmo::ScreenEnd x = EndInView({0, false});
  Press(x.labelX, x.labelY);
  controller->MouseMove(0, static_cast<int>(x.labelX) + 40, static_cast<int>(x.labelY));
  EXPECT_NEAR(camera->Rotation()->Y(), -90.0F, 1e-4) << "the turn to +X alone";
  controller->MouseUp(plat::mbLeft, 0, static_cast<int>(x.labelX) + 40, static_cast<int>(x.labelY));
  Press(150, 100);
  controller->MouseMove(0, 190, 100);
  EXPECT_GT(camera->Rotation()->Y(), -90.0F + 10.0F) << "a drag from the middle of the view";
  controller->MouseUp(plat::mbLeft, 0, 190, 100);
  // A right press on an end is the controller's pan.
  const float yaw = camera->Rotation()->Y();
  const gizmo::ScreenEnd z = EndInView({2, false});
  controller->MouseDown(plat::mbRight, 0, static_cast<int>(z.labelX), static_cast<int>(z.labelY));
  controller->MouseUp(plat::mbRight, 0, static_cast<int>(z.labelX), static_cast<int>(z.labelY));
  EXPECT_EQ(camera->Rotation()->Y(), yaw);
}

// The controller glides there; a gizmo that names another view takes no press; a controller or
// a view destroyed first is forgotten.
TEST_F(GizmoTest, TheTurnGlidesWithTheControllerAndOnlyItsOwnControllerAsksIt) {
  gizmo->SetView(view);
  gizmo->SetController(controller);
  controller->SetDamping(0.1F);
  ShowView();
  const gizmo::ScreenEnd x = EndInView({0, false});
  Press(x.labelX, x.labelY);
  EXPECT_TRUE(controller->Moving());
  EXPECT_EQ(camera->Rotation()->Y(), 0.0F) << "on its way, not there";
  controller->MouseUp(plat::mbLeft, 0, 0, 0);
  controller->SetDamping(0.0F);
  EXPECT_NEAR(camera->Rotation()->Y(), -90.0F, 1e-4) << "arrived where the press sent it";
  controller->TurnTo(0.0F, 0.0F);
  TOGLView* other = NewView();
  other->SetCamera(camera);
  gizmo->SetView(other);
  const gizmo::ScreenEnd again = EndInView({0, false});
  Press(again.labelX, again.labelY);
  controller->MouseUp(plat::mbLeft, 0, static_cast<int>(again.labelX), static_cast<int>(again.labelY));
  EXPECT_EQ(camera->Rotation()->Y(), 0.0F) << "a press on another view's gizmo";
  gizmo->SetView(view);
  plat::Free(controller);
  EXPECT_EQ(gizmo->Controller(), nullptr);
  plat::Free(view);
  EXPECT_EQ(gizmo->View(), nullptr);
  gizmo->SetSize(100);  // redraws no view that is gone
  EXPECT_TRUE(gizmo->EndsInView().empty());
}

}  // namespace
}  // namespace ogl::testing
