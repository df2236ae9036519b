// The frame: its whole call sequence with a camera, the background-only frame without one,
// a context that cannot be made current, each rendering setting and its OpenGL calls, the
// state the paint callback finds, a zero-height client area, a callback that raises, and a
// frame that allocates nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationHook.h"
#include "ColumnMajor.h"
#include "OGLViewFixture.h"
#include "platform/Fpu.h"

namespace ogl::testing {
namespace {

using plat::testing::CallLog;

// The application's paint callback: it marks its place in the log and notes what it finds.
struct Painter {
  int paints = 0;
  bool raise = false;
  // These start at values that a normal frame does not leave behind, such as a null sender and
  // matrix mode 0, so a test that reads them without a paint fails.
  plat::TObject* sender = nullptr;
  std::array<float, 16> modelView{};
  std::array<float, 16> projection{};
  GLenum matrixMode = 0;
  bool depthTest = false;
  bool lighting = false;
  bool allLights = false;
  std::array<float, 4> color{};

  void Paint(plat::TObject* from) {
    ++paints;
    sender = from;
    // The state is read from the recording OpenGL inside the callback, because the frame goes on
    // afterwards and a later look could find something else.
    modelView = plat::testing::ModelViewMatrix();
    projection = plat::testing::ProjectionMatrix();
    matrixMode = plat::testing::MatrixMode();
    depthTest = plat::testing::IsEnabled(GL_DEPTH_TEST);
    lighting = plat::testing::IsEnabled(GL_LIGHTING);
    // Starts at true for each paint and is combined with the eight lights in turn, so one light
    // that is off turns it false. The light constants are consecutive, which lets the loop count
    // through them.
    allLights = true;
    for (GLenum light = GL_LIGHT0; light <= GL_LIGHT7; ++light)
      allLights = allLights && plat::testing::IsEnabled(light);
    color = plat::testing::CurrentColor();
    // A short literal, so that nothing is allocated while the log does not record.
    CallLog::Instance().Add("OnPaint");
    // Thrown last, so that the state is noted and "OnPaint" is in the log even for a frame that
    // fails. The tests look for that entry.
    if (raise) throw std::runtime_error("scene failed");
  }
};

// A view of 400 x 200 (aspect 2) with a camera and a paint callback, on the screen, its
// first frame drawn.
class OGLViewFrameTest : public OGLViewTest {
 protected:
  OGLViewFrameTest() : camera(new TOGLCamera(form)) {
    // Replaces the fixture's 297 by 249 with a size whose aspect is exactly 400 / 200 = 2, which
    // keeps the expected gluPerspective call free of rounding.
    view->SetBounds(8, 8, 400, 200);
    // Position and rotation have a different value on each axis, so that two exchanged axes show
    // up in the calls and in the matrices.
    camera->Position()->PutX(1.0F);
    camera->Position()->PutY(2.0F);
    camera->Position()->PutZ(3.0F);
    camera->Rotation()->PutX(10.0F);
    camera->Rotation()->PutY(20.0F);
    camera->Rotation()->PutZ(30.0F);
    camera->SetViewNear(0.5F);
    camera->SetViewFar(50.0F);
    camera->SetViewAngle(60.0F);
    // The camera and callback are in place before the view is shown, so its first frame is already
    // a complete one.
    view->SetCamera(camera);
    view->SetOnPaint(plat::TNotifyEvent::Bind<&Painter::Paint>(&painter));
    ShowView();
    // Showing the view has painted once. Counting starts again here, so the tests see just the
    // frames they ask for.
    painter.paints = 0;
  }

  // The frame's calls before the paint callback, from the activation on.
  std::vector<std::string> SetUpCalls() { return Between(Frame(), "BeginPaint(2) -> 1002", "OnPaint"); }

  // Owned by the form, like the view, and therefore not deleted here.
  TOGLCamera* camera;
  Painter painter;
};

TEST_F(OGLViewFrameTest, AFrameWithACameraIssuesEveryCallInOrder) {
  view->SetBackgroundColor(plat::clGreen);
  // Switches the axes on, so that their two passes of lines are part of the sequence. They are
  // hidden by default.
  view->Coordinates()->SetVisible(true);
  view->Coordinates()->SetLength(30.0F);
  // The camera's position goes into the model-view matrix negated, since moving the camera by (1,
  // 2, 3) moves the scene by (-1, -2, -3). Its rotations go into the projection matrix in the
  // order Z, X, Y. The green of the background is 128 / 255 = 0.5019608. Order matters throughout,
  // because OpenGL keeps state from call to call.
  const std::vector<std::string> expected = {
      "Paint(2)",
      "BeginPaint(2) -> 1002",
      "wglMakeCurrent(1002, 2001)",
      "wglGetCurrentContext() -> 2001",
      "glClear(GL_DEPTH_BUFFER_BIT)",
      "glClearColor(0, 0.5019608, 0, 1)",
      "glClear(GL_COLOR_BUFFER_BIT)",
      "glViewport(0, 0, 400, 200)",
      "glMatrixMode(GL_PROJECTION)",
      "glLoadIdentity()",
      "gluPerspective(60, 2, 0.5, 50)",
      "glMatrixMode(GL_MODELVIEW)",
      "glLoadIdentity()",
      "glTranslatef(-1, -2, -3)",
      "glMatrixMode(GL_PROJECTION)",
      "glRotatef(30, 0, 0, 1)",
      "glRotatef(10, 1, 0, 0)",
      "glRotatef(20, 0, 1, 0)",
      "glDisable(GL_CULL_FACE)",
      "glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_DONT_CARE)",
      "glPolygonMode(GL_FRONT_AND_BACK, GL_FILL)",
      "glShadeModel(GL_SMOOTH)",
      "glDisable(GL_POINT_SMOOTH)",
      "glHint(GL_POINT_SMOOTH_HINT, GL_NICEST)",
      "glDisable(GL_LINE_SMOOTH)",
      "glHint(GL_LINE_SMOOTH_HINT, GL_NICEST)",
      "glDisable(GL_POLYGON_SMOOTH)",
      "glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST)",
      "glEnable(GL_DITHER)",
      "glLightModelfv(GL_LIGHT_MODEL_AMBIENT, 0.2, 0.2, 0.2, 1)",
      "glDisable(GL_LIGHTING)",
      "glDisable(GL_FOG)",
      "glMatrixMode(GL_MODELVIEW)",
      "glEnable(GL_DEPTH_TEST)",
      "glDisable(GL_LIGHTING)",
      "glPushMatrix()",
      "glLineWidth(1)",
      "glDisable(GL_LINE_STIPPLE)",
      "glBegin(GL_LINES)",
      "glColor3f(1, 0, 0)",
      "glVertex3f(0, 0, 0)",
      "glVertex3f(30, 0, 0)",
      "glColor3f(0, 0.5019608, 0)",
      "glVertex3f(0, 0, 0)",
      "glVertex3f(0, 30, 0)",
      "glColor3f(0, 0, 1)",
      "glVertex3f(0, 0, 0)",
      "glVertex3f(0, 0, 30)",
      "glEnd()",
      "glEnable(GL_LINE_STIPPLE)",
      "glLineStipple(10, 0x5555)",
      "glBegin(GL_LINES)",
      "glColor3f(1, 0, 0)",
      "glVertex3f(0, 0, 0)",
      "glVertex3f(-30, 0, 0)",
      "glColor3f(0, 0.5019608, 0)",
      "glVertex3f(0, 0, 0)",
      "glVertex3f(0, -30, 0)",
      "glColor3f(0, 0, 1)",
      "glVertex3f(0, 0, 0)",
      "glVertex3f(0, 0, -30)",
      "glEnd()",
      "glDisable(GL_LINE_STIPPLE)",
      "glPopMatrix()",
      "glEnable(GL_LIGHT0)",
      "glEnable(GL_LIGHT1)",
      "glEnable(GL_LIGHT2)",
      "glEnable(GL_LIGHT3)",
      "glEnable(GL_LIGHT4)",
      "glEnable(GL_LIGHT5)",
      "glEnable(GL_LIGHT6)",
      "glEnable(GL_LIGHT7)",
      "glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, 0.2, 0.2, 0.2, 1)",
      "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 0.8, 0.8, 0.8, 1)",
      "glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, 0, 0, 0, 1)",
      "glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, 0, 0, 0, 1)",
      "glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 0)",
      "glColor4f(1, 1, 1, 1)",
      "glDisable(GL_LIGHTING)",
      "OnPaint",
      "SwapBuffers(1002)",
      "wglMakeCurrent(0, 0)",
      "EndPaint(2)",
  };
  // Compares the list as a whole, so an added, missing or moved call fails even if the picture
  // would look the same.
  EXPECT_EQ(Frame(), expected);
  EXPECT_EQ(painter.sender, view);
}

TEST_F(OGLViewFrameTest, WithoutACameraOnlyTheClearsAndTheSwapComeBetweenActivationAndRelease) {
  view->SetCamera(nullptr);
  // Not even the viewport is set without a camera. The swap still has to come, or the cleared
  // background would never reach the screen.
  EXPECT_EQ(Between(Frame(), "wglGetCurrentContext() -> 2001", "wglMakeCurrent(0, 0)"),
            (std::vector<std::string>{"glClear(GL_DEPTH_BUFFER_BIT)", "glClearColor(0, 0, 0, 1)",
                                      "glClear(GL_COLOR_BUFFER_BIT)", "SwapBuffers(1002)"}));
  EXPECT_EQ(painter.paints, 0);
}

TEST_F(OGLViewFrameTest, TheClearColourIsTheBackgroundsLowThreeBytes) {
  struct Case {
    plat::TColor background;
    const char* clear;
  };
  // clWindow is the number of a system colour and not a colour itself. It is not looked up: its
  // low byte 5 becomes red as 5 / 255 = 0.019607844, and the bytes above it give 0.
  for (const Case c :
       {Case{plat::clGreen, "glClearColor(0, 0.5019608, 0, 1)"}, Case{plat::clBlack, "glClearColor(0, 0, 0, 1)"},
        Case{plat::clWindow, "glClearColor(0.019607844, 0, 0, 1)"}}) {
    view->SetBackgroundColor(c.background);
    EXPECT_EQ(Containing(Frame(), "glClearColor"), std::vector<std::string>{c.clear});
  }
}

TEST_F(OGLViewFrameTest, AContextThatCannotBeMadeCurrentIsOnlyReleased) {
  // Set after the fixture has shown the view, so the context exists and just its activation fails.
  backend().Fail().makeCurrent = true;
  // The query after the activation gives 0, and nothing is cleared, drawn or swapped from there
  // on. The release and EndPaint still come, so the paint request is finished and does not return.
  EXPECT_EQ(After(Frame(), "BeginPaint(2) -> 1002"),
            (std::vector<std::string>{"wglMakeCurrent(1002, 2001)", "wglGetCurrentContext() -> 0",
                                      "wglMakeCurrent(0, 0)", "EndPaint(2)"}));
  EXPECT_EQ(painter.paints, 0);
}

TEST_F(OGLViewFrameTest, SmoothingIsSwitchedOnWithoutHintsOrOffWithNicestHints) {
  // Each part matches the switch as well as the hint: POINT_SMOOTH is contained in GL_POINT_SMOOTH
  // and in GL_POINT_SMOOTH_HINT. A hint sent in the wrong case would therefore show.
  const std::vector<std::string> smoothing = {"POINT_SMOOTH", "LINE_SMOOTH", "POLYGON_SMOOTH"};
  view->SetAntialiasing(true);
  EXPECT_EQ(Containing(SetUpCalls(), smoothing),
            (std::vector<std::string>{"glEnable(GL_POINT_SMOOTH)", "glEnable(GL_LINE_SMOOTH)",
                                      "glEnable(GL_POLYGON_SMOOTH)"}));
  // Switching off has to send its own calls. Leaving them out would keep the smoothing of the
  // frame before, as the context remembers it.
  view->SetAntialiasing(false);
  EXPECT_EQ(Containing(SetUpCalls(), smoothing),
            (std::vector<std::string>{"glDisable(GL_POINT_SMOOTH)", "glHint(GL_POINT_SMOOTH_HINT, GL_NICEST)",
                                      "glDisable(GL_LINE_SMOOTH)", "glHint(GL_LINE_SMOOTH_HINT, GL_NICEST)",
                                      "glDisable(GL_POLYGON_SMOOTH)", "glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST)"}));
}

TEST_F(OGLViewFrameTest, EnabledFogSetsEveryParameterAndDisabledFogNone) {
  // The fog object belongs to the view, so changes through this reference take effect in the next
  // frame.
  TOGLFog& fog = *view->Fog();
  fog.SetEnabled(true);
  fog.SetMode(fmExp);
  fog.SetDensity(0.5F);
  fog.SetStartDepth(2.0F);
  fog.SetEndDepth(8.0F);
  fog.Color()->SetColor(plat::clRed);
  fog.SetQuality(quNicest);
  // The search is case-sensitive and finds the GL_FOG names in the arguments, which each of these
  // calls has. The start and end depths are sent although the exponential mode does not use them.
  EXPECT_EQ(Containing(SetUpCalls(), "FOG"),
            (std::vector<std::string>{"glEnable(GL_FOG)", "glFogi(GL_FOG_MODE, GL_EXP)", "glFogf(GL_FOG_DENSITY, 0.5)",
                                      "glFogf(GL_FOG_START, 2)", "glFogf(GL_FOG_END, 8)",
                                      "glFogfv(GL_FOG_COLOR, 1, 0, 0, 1)", "glHint(GL_FOG_HINT, GL_NICEST)"}));
  // The parameters stay stored in the fog object and are merely not sent. One call is enough,
  // because OpenGL ignores them while fog is off.
  fog.SetEnabled(false);
  EXPECT_EQ(Containing(SetUpCalls(), "FOG"), std::vector<std::string>{"glDisable(GL_FOG)"});
}

TEST_F(OGLViewFrameTest, EachEnumeratorGivesItsOwnCall) {
  struct Case {
    void (*apply)(TOGLView&);
    // Parts that pick the calls of one setting out of the frame. They have to match the opposite
    // call too, such as glDisable beside glEnable, or a wrong one would go unnoticed.
    std::vector<std::string> keys;
    std::vector<std::string> calls;
  };
  // The values missing here are covered elsewhere: the whole-frame test shows no culling, filled
  // polygons, smooth shading, dithering and the don't-care perspective hint, and the fog test
  // shows the exponential mode and the nicest quality.
  const Case cases[] = {
      {[](TOGLView& v) { v.SetCullFace(cfFront); },
       {"CULL_FACE", "glCullFace"},
       {"glEnable(GL_CULL_FACE)", "glCullFace(GL_FRONT)"}},
      {[](TOGLView& v) { v.SetCullFace(cfBack); },
       {"CULL_FACE", "glCullFace"},
       {"glEnable(GL_CULL_FACE)", "glCullFace(GL_BACK)"}},
      {[](TOGLView& v) { v.SetPerspectiveCorrection(quFastest); },
       {"PERSPECTIVE"},
       {"glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST)"}},
      {[](TOGLView& v) { v.SetPerspectiveCorrection(quNicest); },
       {"PERSPECTIVE"},
       {"glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST)"}},
      {[](TOGLView& v) { v.SetPolygonMode(pmPoint); },
       {"glPolygonMode"},
       {"glPolygonMode(GL_FRONT_AND_BACK, GL_POINT)"}},
      {[](TOGLView& v) { v.SetPolygonMode(pmLine); }, {"glPolygonMode"}, {"glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)"}},
      {[](TOGLView& v) { v.SetShadeModel(smFlat); }, {"glShadeModel"}, {"glShadeModel(GL_FLAT)"}},
      {[](TOGLView& v) { v.SetDithering(false); }, {"DITHER"}, {"glDisable(GL_DITHER)"}},
      {[](TOGLView& v) { v.Fog()->SetMode(fmLinear); }, {"GL_FOG_MODE"}, {"glFogi(GL_FOG_MODE, GL_LINEAR)"}},
      {[](TOGLView& v) { v.Fog()->SetMode(fmExp2); }, {"GL_FOG_MODE"}, {"glFogi(GL_FOG_MODE, GL_EXP2)"}},
      {[](TOGLView& v) { v.Fog()->SetQuality(quFastest); }, {"GL_FOG_HINT"}, {"glHint(GL_FOG_HINT, GL_FASTEST)"}},
      {[](TOGLView& v) { v.Fog()->SetQuality(quDontCare); }, {"GL_FOG_HINT"}, {"glHint(GL_FOG_HINT, GL_DONT_CARE)"}},
  };
  // Needed for the fog rows at the end of the table, because disabled fog sends no mode and no
  // hint.
  view->Fog()->SetEnabled(true);
  for (const Case& c : cases) {
    // The settings pile up on the same view from case to case. The keys keep the results apart, so
    // the order of the cases does not matter.
    c.apply(*view);
    EXPECT_EQ(Containing(SetUpCalls(), c.keys), c.calls) << c.calls.back();
  }
}

TEST_F(OGLViewFrameTest, AnOrdinalOutsideItsEnumerationIssuesNoCallForItsSetting) {
  // The values are the first ones past the end: 3 for the types with three values and 2 for the
  // shade model with two. The fog quality takes 200 to cover a value far outside.
  view->SetCullFace(static_cast<TCullFace>(3));
  view->SetPerspectiveCorrection(static_cast<TQuality>(3));
  view->SetPolygonMode(static_cast<TPolygonMode>(3));
  view->SetShadeModel(static_cast<TShadeModel>(2));
  view->Fog()->SetEnabled(true);
  view->Fog()->SetMode(static_cast<TFogMode>(3));
  view->Fog()->SetQuality(static_cast<TQuality>(200));
  const std::vector<std::string> frame = Frame();
  // For culling this means neither the switch nor the face is sent, so what the context held
  // before stays in force.
  EXPECT_EQ(Containing(frame, {"CULL_FACE", "glCullFace", "PERSPECTIVE", "glPolygonMode", "glShadeModel", "GL_FOG_MODE",
                               "GL_FOG_HINT"}),
            std::vector<std::string>{});
  // A mode that is not known skips its own call and no more: the fog parameters after it are still
  // sent.
  EXPECT_EQ(Containing(frame, "glFogf(GL_FOG_DENSITY").size(), 1U);
  // The frame runs to its end in spite of the values, with the callback and the swap.
  EXPECT_EQ(painter.paints, 1);
  EXPECT_EQ(Containing(frame, "SwapBuffers").size(), 1U);
}

TEST_F(OGLViewFrameTest, HiddenAxesIssueNoLineCalls) {
  // Checks that the axes are hidden by default. If that changed, the test would have to hide them
  // itself.
  ASSERT_FALSE(view->Coordinates()->Visible());
  const std::vector<std::string> calls = SetUpCalls();
  // The paint callback of this fixture draws nothing, so any of these calls would come from the
  // axes.
  for (const char* call : {"glPushMatrix", "glLineWidth", "glLineStipple", "glBegin"}) {
    EXPECT_TRUE(Containing(calls, call).empty()) << call;
  }
}

TEST_F(OGLViewFrameTest, TheSolidPassRunsToTheLengthAndTheStippledPassToItsNegation) {
  struct Case {
    float length;
    const char* solid;
    const char* stippled;
  };
  view->Coordinates()->SetVisible(true);
  // A negative length turns the two passes round, solid to -30 and stippled to 30. Length 0 gives
  // "-0" for the second pass, because negating a floating-point zero changes its sign and the log
  // shows it.
  for (const Case c : {Case{30.0F, "30", "-30"}, Case{-30.0F, "-30", "30"}, Case{0.0F, "0", "-0"}}) {
    view->Coordinates()->SetLength(c.length);
    // Builds the six vertices of one pass, each axis running from the origin to its end on X, Y
    // and Z in turn.
    const auto ends = [](const std::string& l) {
      return std::vector<std::string>{"glVertex3f(0, 0, 0)", "glVertex3f(" + l + ", 0, 0)",
                                      "glVertex3f(0, 0, 0)", "glVertex3f(0, " + l + ", 0)",
                                      "glVertex3f(0, 0, 0)", "glVertex3f(0, 0, " + l + ")"};
    };
    std::vector<std::string> expected = ends(c.solid);
    const std::vector<std::string> stippled = ends(c.stippled);
    // The solid pass comes first in the frame, so the stippled vertices go behind it.
    expected.insert(expected.end(), stippled.begin(), stippled.end());
    EXPECT_EQ(Containing(SetUpCalls(), "glVertex3f"), expected) << c.length;
  }
}

TEST_F(OGLViewFrameTest, LightingIsSetThenOffForTheAxesThenSetAgain) {
  struct Case {
    bool lighting;
    std::vector<std::string> calls;
  };
  // The first call applies the setting, the second switches lighting off for the axes, and the
  // third applies the setting again before the callback. The middle one comes even though the axes
  // are hidden here.
  const Case cases[] = {
      {true, {"glEnable(GL_LIGHTING)", "glDisable(GL_LIGHTING)", "glEnable(GL_LIGHTING)"}},
      {false, {"glDisable(GL_LIGHTING)", "glDisable(GL_LIGHTING)", "glDisable(GL_LIGHTING)"}},
  };
  for (const Case& c : cases) {
    view->SetLighting(c.lighting);
    EXPECT_EQ(Containing(SetUpCalls(), "(GL_LIGHTING)"), c.calls) << c.lighting;
    // The callback must find the chosen setting and not the state left by the axes.
    EXPECT_EQ(painter.lighting, c.lighting);
  }
}

// Column-major 4 x 4 matrices in double, as the test's own reference.
using Matrix = std::array<double, 16>;

// Rotation by `degrees` about one of the unit axes (0 = X, 1 = Y, 2 = Z).
Matrix Rotation(double degrees, int axis) {
  // OpenGL takes degrees, while the functions of the standard library take radians.
  const double r = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(r);
  const double s = std::sin(r);
  switch (axis) {
    case 0:
      return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
    case 1:
      return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
    // Also takes any number other than 0 and 1, so callers have to stay within 0 to 2.
    default:
      // The elements are written column by column. For 90 degrees c is 0 and s is 1, so the first
      // column is (0, 1, 0, 0): the X axis turns onto the Y axis, counter-clockwise as in
      // glRotatef.
      return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  }
}

// The matrix that the GLU documentation gives for gluPerspective.
Matrix Perspective(double fovy, double aspect, double zNear, double zFar) {
  // Dividing by 360 and not 180 halves the angle: 60 degrees become 30, whose tangent is 0.57735,
  // so f is 1.73205.
  const double f = 1.0 / std::tan(fovy * std::numbers::pi / 360.0);
  // With aspect 2 the first element is 1.73205 / 2 = 0.86603. For the depths 0.5 and 50 the two
  // depth terms are 50.5 / -49.5 = -1.0202 and 50 / -49.5 = -1.0101.
  return {f / aspect,
          0,
          0,
          0,
          0,
          f,
          0,
          0,
          0,
          0,
          (zFar + zNear) / (zNear - zFar),
          -1,
          0,
          0,
          2 * zFar * zNear / (zNear - zFar),
          0};
}

TEST_F(OGLViewFrameTest, TheCallbackFindsTheCameraTransformAndTheResetState) {
  Frame();
  ASSERT_EQ(painter.paints, 1);
  // The translation stands in elements 12 to 14, the last column. The values are small whole
  // numbers, so an exact comparison works.
  EXPECT_EQ(painter.modelView, (std::array<float, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1}));
  // Multiplied in the order in which the frame issues its calls: perspective, then Z by 30, X by
  // 10 and Y by 20 degrees. Rotations do not commute, so another order would give other numbers.
  const Matrix expected =
      Multiply(Multiply(Multiply(Perspective(60, 2, 0.5, 50), Rotation(30, 2)), Rotation(10, 0)), Rotation(20, 1));
  // The recorded matrix is in single precision and the reference in double, so the elements agree
  // up to rounding and not exactly.
  for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(painter.projection[i], expected[i], 1e-5) << i;
  // The callback can start with its own transformations at once, without choosing the model-view
  // matrix first.
  EXPECT_EQ(painter.matrixMode, static_cast<GLenum>(GL_MODELVIEW));
  EXPECT_TRUE(painter.depthTest);
  EXPECT_FALSE(painter.lighting);
  EXPECT_TRUE(painter.allLights);
  EXPECT_EQ(painter.color, (std::array<float, 4>{1, 1, 1, 1}));
}

TEST_F(OGLViewFrameTest, TheMatricesForShadersAreTheOnesTheFrameLoads) {
  Frame();
  ASSERT_EQ(painter.paints, 1);
  const TOGLMatrix projection = view->ProjectionMatrix();
  const TOGLMatrix viewing = view->ViewMatrix();
  // Compares the view's own results with what the fixed-function calls had produced when the
  // callback ran, so a program gets the same picture from shaders as from the old calls.
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_NEAR(projection[i], painter.projection[i], 1e-6) << i;
    EXPECT_NEAR(viewing[i], painter.modelView[i], 1e-6) << i;
  }
  // Without a camera there is nothing to project with, and a shader gets the identity matrix,
  // which leaves its vertices as they are.
  view->SetCamera(nullptr);
  EXPECT_EQ(view->ProjectionMatrix(), (TOGLMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

// The window system asks an empty client area for no paint; a program may still render it.
TEST_F(OGLViewFrameTest, AClientAreaWithoutHeightRendersWithoutATrap) {
  // The control word stays in force after the test, so the old value is kept and put back at the
  // end.
  const std::uint16_t saved = plat::Get8087CW();
  plat::Set8087CW(0x133F);
  ShowView();
  struct Case {
    int width;
    const char* aspect;
  };
  // The aspect is width divided by height: 400 / 0 gives infinity and 0 / 0 gives a value that is
  // not a number. Both have to pass through as ordinary results.
  for (const Case c : {Case{400, "inf"}, Case{0, "nan"}}) {
    view->SetBounds(8, 8, c.width, 0);
    ClearLog();
    // Called directly, because a paint request would never come for an empty area and PaintPending
    // would have nothing to dispatch.
    view->Render();
    const std::vector<std::string> frame = log();
    // Ends the test if the call is missing, since the next line reads the first element.
    ASSERT_EQ(Containing(frame, "gluPerspective").size(), 1U);
    EXPECT_THAT(Containing(frame, "gluPerspective")[0], ::testing::HasSubstr(c.aspect));
    EXPECT_EQ(Containing(frame, "SwapBuffers").size(), 1U);
  }
  plat::Set8087CW(saved);
}

TEST_F(OGLViewFrameTest, ACallbackThatRaisesLeavesTheFrameUnpresentedAndTheNextOneIsNormal) {
  painter.raise = true;
  // The exception leaves the frame before the swap and before the release, so neither is in the
  // log. The paint request is still ended, and the message appears after that.
  EXPECT_EQ(After(Frame(), "OnPaint"), (std::vector<std::string>{"EndPaint(2)", "MessageBox(scene failed)"}));
  // The context stays current, as the frame was left before its release.
  EXPECT_EQ(backend().CurrentContext(), kFirstContext);
  painter.raise = false;
  const std::vector<std::string> next = Frame();
  // The next frame activates the context again in the usual way. Making the same context current
  // twice does no harm.
  EXPECT_EQ(Between(next, "BeginPaint(2) -> 1002", "glClear(GL_DEPTH_BUFFER_BIT)"),
            (std::vector<std::string>{"wglMakeCurrent(1002, 2001)", "wglGetCurrentContext() -> 2001"}));
  EXPECT_EQ(After(next, "OnPaint"),
            (std::vector<std::string>{"SwapBuffers(1002)", "wglMakeCurrent(0, 0)", "EndPaint(2)"}));
}

TEST_F(OGLViewFrameTest, ADesigningViewNeverRendersEvenWithAContext) {
  // Set once the view is shown, so a context exists and the missing calls cannot be due to its
  // absence.
  view->SetDesigning(true);
  ASSERT_TRUE(view->HasRenderContext());
  // The request is still answered with BeginPaint and EndPaint, which mark the area as painted.
  // Otherwise the system would keep asking for it.
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Paint(2)", "BeginPaint(2) -> 1002", "EndPaint(2)"}));
}

TEST_F(OGLViewFrameTest, AViewWithoutAContextMakesNoOpenGLOrSwapCall) {
  // Makes the next request for a device context fail. The fixture's view has its own already and
  // is not affected.
  backend().Fail().getDC = true;
  TOGLView* bare = NewView();
  // The form is on the screen, so placing the new view on it has made the window at once, without
  // a context.
  ASSERT_TRUE(bare->HandleAllocated());
  ASSERT_FALSE(bare->HasRenderContext());
  bare->Redraw();
  ClearLog();
  PaintPending(*bare);
  // Covers the direct way of rendering as well as the paint request before it. Since EndPaint must
  // be the last entry, this call may log nothing at all.
  bare->Render();
  const std::string window = std::to_string(bare->WindowHandle());
  ASSERT_EQ(log().front(), "Paint(" + window + ")");
  ASSERT_EQ(log().back(), "EndPaint(" + window + ")");
  for (const std::string& e : log()) {
    // The prefix "gl" also covers the glu calls.
    EXPECT_FALSE(e.starts_with("gl") || e.starts_with("wgl") || e.starts_with("SwapBuffers")) << e;
  }
}

TEST_F(OGLViewFrameTest, AFrameAllocatesNothing) {
  view->Coordinates()->SetVisible(true);
  view->Fog()->SetEnabled(true);
  view->SetLighting(true);
  // With the log recording, a frame allocates its entries: the counter sees them.
  std::size_t before = plat::testing::Allocations();
  // A trial of the counter: if it did not count, the zero expected below would prove nothing.
  view->Render();
  EXPECT_GT(plat::testing::Allocations(), before);
  ASSERT_EQ(painter.paints, 1);
  // The entries of the log are strings and would be counted as the frame's own allocations.
  CallLog::Instance().SetRecording(false);
  before = plat::testing::Allocations();
  view->Render();
  // Taken before recording is switched on again and before any check, so that neither can add to
  // the count.
  const std::size_t during = plat::testing::Allocations() - before;
  CallLog::Instance().SetRecording(true);
  EXPECT_EQ(during, 0U);
  // Shows that the second frame was really drawn, since a skipped one would allocate nothing as
  // well.
  EXPECT_EQ(painter.paints, 2);
}

}  // namespace
}  // namespace ogl::testing
