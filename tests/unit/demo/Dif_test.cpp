// The demo window on the testing backend and the recording OpenGL: its description's effects,
// the frame that GL1Paint adds, and the angle under ticks.
#include "Dif.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestingEnvironment.h"
#include "platform/Description.h"
#include "recording_gl/RecordingGL.h"

namespace {

using dif::Form1;
using plat::testing::CallLog;
using plat::testing::TestingEnvironment;

// Builds the demo window and checks it through its properties and through the text log of
// window-system and OpenGL calls. The fixture creates the form without showing it, so tests of the
// building read the log at once, while tests of drawing call Show and then RunFrames, which
// dispatches messages until enough buffer swaps are logged. LastPaintCallback then cuts the paint
// handler's own calls out of the newest frame. The log, the OpenGL state, Form1 and CubeAngle are
// shared by the whole program, so the fixture resets what its tests depend on.
class DifTest : public TestingEnvironment {
 protected:
  // The angle is zeroed before CreateForm because creation itself sets it to 45; in the opposite
  // order the start angle would be lost and the tests that count from 45 would fail.
  DifTest() {
    plat::testing::ResetGLState();
    dif::CubeAngle = 0;
    application().CreateForm(Form1);
  }

  // Runs the loop until the view has swapped `frames` more times.
  void RunFrames(int frames) {
    // Swaps are counted in the log, so recording must be on. The target is taken on entry, which
    // lets a test call ClearLog beforehand but not while the loop runs.
    const auto swaps = [] { return CallLog::Instance().Matching("SwapBuffers").size(); };
    const std::size_t target = swaps() + static_cast<std::size_t>(frames);
    while (swaps() < target) backend().ProcessNextMessage();
  }

  // The entries of the last frame from the second lighting step up to its swap.
  static std::vector<std::string> LastPaintCallback() {
    const auto& entries = CallLog::Instance().Entries();
    // Searching backwards finds the newest swap, and the search for the colour reset goes on from
    // there into the same frame. At least one complete frame must be logged. With the reset at
    // index 20, the lighting call at 21 and the swap at 80, reset.base() is 21 and swap.base() is
    // 81, so the result holds entries 22 to 79.
    const auto swap = std::find_if(entries.rbegin(), entries.rend(),
                                   [](const std::string& e) { return e.starts_with("SwapBuffers"); });
    const auto reset = std::find(swap, entries.rend(), "glColor4f(1, 1, 1, 1)");
    // After ResetColor comes the second lighting call; the callback starts behind it.
    return {reset.base() + 1, swap.base() - 1};
  }
};

// Without Dif.form, CreateForm raises "Resource TFORM1 not found" rather than showing an
// empty window (the fault table runs that case).
TEST(DifClass, TheMainWindowIsReadFromItsDescription) { EXPECT_TRUE(dif::TForm1::StaticClass().readFromDescription); }

TEST_F(DifTest, TheDescriptionCreatesTheContextAtTheFirstChangeAndBindsTheCameraLast) {
  const auto& entries = CallLog::Instance().Entries();
  // Gives the index of the first equal entry, or the log's size when there is none. A missing view
  // window therefore fails the comparison with the context below, and a missing context fails the
  // comparison of the whole order.
  const auto at = [&](const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) - entries.begin();
  };
  const auto end = static_cast<std::ptrdiff_t>(entries.size());
  // ColorAmbient.Color reaches Redraw, which asks for the view's window: the form's comes
  // first, then the view's, and with it the rendering context.
  ASSERT_LT(at("CreateWindow(TForm1, 239, 122, 435, 300, 0) -> 1"), end);
  EXPECT_LT(at("CreateWindow(TForm1, 239, 122, 435, 300, 0) -> 1"),
            at("CreateWindow(TOGLView, 8, 8, 297, 249, 1) -> 2"));
  EXPECT_LT(at("CreateWindow(TOGLView, 8, 8, 297, 249, 1) -> 2"), at("wglCreateContext(1002) -> 2001"));
  // Three redraws while reading (ColorAmbient.Color, BackgroundColor, Coordinates.Length),
  // the timer when OnTimer is bound, then the camera's redraw after all entries.
  std::vector<std::string> order;
  // Keeps only the redraw requests for window 2, the timer and the context, so that other calls in
  // between do not matter but the number and order of these do.
  for (const auto& e : entries) {
    if (e == "InvalidateRect(2, NULL, false)" || e.starts_with("SetTimer(") || e.starts_with("wglCreateContext")) {
      order.push_back(e);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"wglCreateContext(1002) -> 2001", "InvalidateRect(2, NULL, false)",
                                             "InvalidateRect(2, NULL, false)", "InvalidateRect(2, NULL, false)",
                                             "SetTimer(10) -> 4001", "InvalidateRect(2, NULL, false)"}));
  EXPECT_EQ(Form1->GL1->Camera(), Form1->Camera1);
  // The fixture had set the angle to 0, so 45 can only come from creating the form.
  EXPECT_EQ(dif::CubeAngle, 45);
  EXPECT_FALSE(Form1->Visible());
}

TEST_F(DifTest, TheSettingsOfTheDescriptionAreInPlace) {
  ASSERT_NE(Form1->GL1, nullptr);
  EXPECT_EQ(Form1->GL1->BackgroundColor(), plat::clGreen);
  EXPECT_EQ(Form1->GL1->ColorAmbient()->Color(), plat::clWhite);
  EXPECT_EQ(Form1->GL1->Coordinates()->Length(), 30.0F);
  EXPECT_FALSE(Form1->GL1->Lighting());
  EXPECT_TRUE(Form1->GL1->OnPaint().Assigned());
  EXPECT_EQ(Form1->Camera1->Position()->Z(), 60.0F);
  EXPECT_EQ(Form1->Camera1->Rotation()->X(), 15.0F);
  EXPECT_EQ(Form1->Camera1->ViewNear(), 0.1F);
  EXPECT_EQ(Form1->Camera1->ViewAngle(), 55.0F);
  EXPECT_EQ(Form1->Camera1->DesignLeft(), 392);
  EXPECT_EQ(Form1->Timer1->Interval(), 10U);
  EXPECT_EQ(Form1->Timer1->DesignLeft(), 327);
}

// The comparison is of the whole text, so a property that is lost, added, reordered or formatted
// differently on writing fails here.
TEST_F(DifTest, WritingTheWindowGivesBackItsDescription) {
  EXPECT_EQ(plat::WriteDescription(*Form1), std::string(*plat::FindDescription("TFORM1")));
}

// The frame is drawn before any tick is handled, hence 45 and not 46 in glRotatef. The light and
// its segment come before the rotation, so only the cube turns.
TEST_F(DifTest, TheFirstFrameDrawsTheLightTheSegmentAndTheCubeAtFortyFiveDegrees) {
  Form1->Show();
  RunFrames(1);
  // Each face gives its outward normal and then four corners that run counter-clockwise when seen
  // from outside, which is OpenGL's default for a front face. Reversing a corner list would turn
  // that face's front inwards.
  const std::vector<std::string> expected = {
      "glEnable(GL_LIGHTING)",
      "glLightModelfv(GL_LIGHT_MODEL_AMBIENT, 0.5, 0.5, 0.5, 1)",
      "glLightfv(GL_LIGHT0, GL_AMBIENT, 0.5, 0.5, 0.5, 1)",
      "glLightfv(GL_LIGHT0, GL_DIFFUSE, 0.8, 0.8, 0.8, 1)",
      "glLightfv(GL_LIGHT0, GL_POSITION, 30, 30, 0, 1)",
      "glEnable(GL_LIGHT0)",
      "glEnable(GL_COLOR_MATERIAL)",
      "glBegin(GL_LINES)",
      "glVertex3f(0, 0, 0)",
      "glVertex4fv(30, 30, 0, 1)",
      "glEnd()",
      "glRotatef(45, 0, 1, 0)",
      "glColor3f(0.9, 0.6, 0)",
      "glBegin(GL_POLYGON)",
      "glNormal3f(0, 0, 1)",
      "glVertex3f(10, 10, 10)",
      "glVertex3f(-10, 10, 10)",
      "glVertex3f(-10, -10, 10)",
      "glVertex3f(10, -10, 10)",
      "glEnd()",
      "glBegin(GL_POLYGON)",
      "glNormal3f(0, 0, -1)",
      "glVertex3f(10, 10, -10)",
      "glVertex3f(10, -10, -10)",
      "glVertex3f(-10, -10, -10)",
      "glVertex3f(-10, 10, -10)",
      "glEnd()",
      "glBegin(GL_POLYGON)",
      "glNormal3f(-1, 0, 0)",
      "glVertex3f(-10, 10, 10)",
      "glVertex3f(-10, 10, -10)",
      "glVertex3f(-10, -10, -10)",
      "glVertex3f(-10, -10, 10)",
      "glEnd()",
      "glBegin(GL_POLYGON)",
      "glNormal3f(1, 0, 0)",
      "glVertex3f(10, 10, 10)",
      "glVertex3f(10, -10, 10)",
      "glVertex3f(10, -10, -10)",
      "glVertex3f(10, 10, -10)",
      "glEnd()",
      "glBegin(GL_POLYGON)",
      "glNormal3f(0, 1, 0)",
      "glVertex3f(-10, 10, -10)",
      "glVertex3f(-10, 10, 10)",
      "glVertex3f(10, 10, 10)",
      "glVertex3f(10, 10, -10)",
      "glEnd()",
      "glBegin(GL_POLYGON)",
      "glNormal3f(0, -1, 0)",
      "glVertex3f(-10, -10, -10)",
      "glVertex3f(10, -10, -10)",
      "glVertex3f(10, -10, 10)",
      "glVertex3f(-10, -10, 10)",
      "glEnd()",
  };
  EXPECT_EQ(LastPaintCallback(), expected);
}

// Calls the handler directly, without the loop or the clock. Entry i holds the angle after i + 1
// ticks, that is 46 + i until the wrap: entry 313 is 359, entry 314 is 0 and entry 315 is 1.
TEST_F(DifTest, TheAngleRunsFromFortyFiveToThreeFiftyNineThenWrapsToZero) {
  std::vector<int> angles;
  for (int i = 0; i < 320; ++i) {
    Form1->Timer1Timer(Form1->Timer1);
    angles.push_back(dif::CubeAngle);
  }
  EXPECT_EQ(angles.front(), 46);
  EXPECT_EQ(angles[313], 359);
  EXPECT_EQ(angles[314], 0);
  EXPECT_EQ(angles[315], 1);
  EXPECT_TRUE(std::all_of(angles.begin(), angles.end(), [](int a) { return a >= 0 && a <= 359; }));
}

TEST_F(DifTest, TenTicksTurnTheCubeByTenDegreesHoweverLateTheyCome) {
  Form1->Show();
  RunFrames(1);
  int handled = 0;
  // One message may be a paint instead of a tick, so ticks are recognised by a new log entry and
  // not by counting messages.
  while (handled < 10) {
    const std::size_t before = CallLog::Instance().Matching("Tick(").size();
    backend().ProcessNextMessage();
    if (CallLog::Instance().Matching("Tick(").size() > before) {
      ++handled;
      backend().Advance(37);  // a slow machine: several grid points pass before the next tick
    }
  }
  // Draws the angle that the tenth tick left. This frame has to come before an eleventh tick,
  // although the clock has already passed the next one; otherwise the angle would be 56.
  RunFrames(1);
  EXPECT_EQ(dif::CubeAngle, 55);
  const auto callback = LastPaintCallback();
  EXPECT_NE(std::find(callback.begin(), callback.end(), "glRotatef(55, 0, 1, 0)"), callback.end());
}

// OpenGL transforms a light's position by the modelview matrix in force at the glLightfv call. The
// position holds for all three angles only while the light is set before the cube's glRotatef.
TEST_F(DifTest, TheLightStaysAtTheSameEyePositionWhateverTheAngle) {
  Form1->Show();
  for (int angle : {45, 200, 359}) {
    dif::CubeAngle = angle;
    // Asks for a frame with the angle just assigned, so that RunFrames need not wait for a tick,
    // which would move the angle on.
    Form1->GL1->Redraw();
    RunFrames(1);
    const auto light = plat::testing::LightPosition(0);
    EXPECT_FLOAT_EQ(light[0], 30.0F) << angle;
    EXPECT_FLOAT_EQ(light[1], 10.0F) << angle;
    EXPECT_FLOAT_EQ(light[2], -60.0F) << angle;
    EXPECT_FLOAT_EQ(light[3], 1.0F) << angle;
  }
}

TEST_F(DifTest, ACameraChangeAtRunTimeAsksForAFrameAtOnce) {
  // Drops the redraw requests made while the window was built, so the single one expected below
  // can only come from the camera. The window is not shown, yet the request is made.
  ClearLog();
  Form1->Camera1->Position()->PutX(1.0F);
  EXPECT_EQ(CallLog::Instance().Matching("InvalidateRect(2"),
            (std::vector<std::string>{"InvalidateRect(2, NULL, false)"}));
}

TEST_F(DifTest, WithoutACameraOnlyTheBackgroundIsDrawnAndGL1PaintIsNotCalled) {
  // The camera is removed before Show, so no frame is ever drawn with it. RunFrames still returns,
  // which shows that the empty frame is swapped too. The green component 128 appears in the log as
  // 128 / 255 = 0.5019608.
  Form1->GL1->SetCamera(nullptr);
  Form1->Show();
  ClearLog();
  RunFrames(1);
  EXPECT_TRUE(CallLog::Instance().Matching("glRotatef").empty());
  EXPECT_EQ(CallLog::Instance().Matching("glClearColor"),
            (std::vector<std::string>{"glClearColor(0, 0.5019608, 0, 1)"}));
}

}  // namespace
