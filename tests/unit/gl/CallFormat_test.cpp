// How the recording OpenGL writes its calls into the call log: enums by name, bit masks
// joined by '|', unknown values as numbers, pointer arguments as the values OpenGL reads.
#include <GL/gl.h>
#include <GL/glu.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordingGLTest.h"

namespace plat::testing {
namespace {

using CallFormatTest = RecordingGLTest;

// Checks the exact text that the recording OpenGL logs for a call, and that its state does not
// depend on logging. A table pairs a callable with its expected entry, and one loop runs each pair
// against a freshly cleared log. The second test switches recording off around two calls and then
// reads the state back.
struct FormatCase {
  std::function<void()> call;
  std::string expected;
};

TEST_F(CallFormatTest, EachCallIsOneEntryThatReadsLikeTheCall) {
  static const GLfloat kMaterial[] = {0.2F, 0.2F, 0.2F, 1};
  // Shininess is a single value, so a 99 in the entry would show that too many elements were read.
  static const GLfloat kShininess[] = {0, 99, 99, 99};
  // A spot direction has three components; the 99 marks a fourth that must not be read.
  static const GLfloat kSpot[] = {0, -1, 0, 99};
  static const GLfloat kLight[] = {30, 30, 0, 1};
  // Mask bits are written in a fixed order, whatever the order in the call, with unknown bits last
  // as a number. Singles show up to seven digits, doubles enough to reveal the widening: 0.1F
  // becomes 0.10000000149011612.
  const FormatCase cases[] = {
      {[] { glClear(GL_DEPTH_BUFFER_BIT); }, "glClear(GL_DEPTH_BUFFER_BIT)"},
      {[] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }, "glClear(GL_DEPTH_BUFFER_BIT|GL_COLOR_BUFFER_BIT)"},
      {[] { glClear(GL_COLOR_BUFFER_BIT | 0x1); }, "glClear(GL_COLOR_BUFFER_BIT|1)"},
      {[] { glClear(0); }, "glClear(0)"},
      {[] { glClearColor(0, 128 / 255.0F, 0, 1); }, "glClearColor(0, 0.5019608, 0, 1)"},
      {[] { glEnable(GL_LIGHT0 + 3); }, "glEnable(GL_LIGHT3)"},
      {[] { glDisable(GL_POLYGON_SMOOTH); }, "glDisable(GL_POLYGON_SMOOTH)"},
      {[] { glEnable(0x7FFF); }, "glEnable(32767)"},
      {[] { glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_DONT_CARE); },
       "glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_DONT_CARE)"},
      {[] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); }, "glPolygonMode(GL_FRONT_AND_BACK, GL_FILL)"},
      {[] { glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kMaterial); },
       "glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, 0.2, 0.2, 0.2, 1)"},
      {[] { glMaterialfv(GL_FRONT, GL_SHININESS, kShininess); }, "glMaterialfv(GL_FRONT, GL_SHININESS, 0)"},
      {[] { glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 0); }, "glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 0)"},
      {[] { glLightfv(GL_LIGHT0, GL_POSITION, kLight); }, "glLightfv(GL_LIGHT0, GL_POSITION, 30, 30, 0, 1)"},
      {[] { glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, kSpot); }, "glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, 0, -1, 0)"},
      {[] { glFogi(GL_FOG_MODE, GL_EXP); }, "glFogi(GL_FOG_MODE, GL_EXP)"},
      {[] { glFogf(GL_FOG_DENSITY, 1); }, "glFogf(GL_FOG_DENSITY, 1)"},
      {[] { glLineStipple(10, 0x5555); }, "glLineStipple(10, 0x5555)"},
      {[] { glBegin(GL_POLYGON); }, "glBegin(GL_POLYGON)"},
      {[] { glVertex3f(-30, 0, -0.0F); }, "glVertex3f(-30, 0, -0)"},
      {[] { glVertex4fv(kLight); }, "glVertex4fv(30, 30, 0, 1)"},
      {[] { glEnd(); }, "glEnd()"},
      {[] { glViewport(0, 0, 297, 249); }, "glViewport(0, 0, 297, 249)"},
      // The view's arguments: singles widened to double.
      {[] { gluPerspective(55.0F, static_cast<float>(297.0 / 249.0), 0.1F, 100.0F); },
       "gluPerspective(55, 1.192771077156067, 0.10000000149011612, 100)"},
  };
  for (const auto& c : cases) {
    // With the log emptied first, the comparison of all entries also fails when a call logs twice
    // or not at all.
    CallLog::Instance().Clear();
    c.call();
    EXPECT_EQ(CallLog::Instance().Entries(), std::vector<std::string>{c.expected});
  }
}

TEST_F(CallFormatTest, WhileRecordingIsOffNothingIsLoggedButStateIsKept) {
  CallLog::Instance().SetRecording(false);
  glClearColor(1, 0, 0, 1);
  glEnable(GL_LIGHTING);
  // Recording is on again before the check, so the log must stay empty even then: the two calls
  // are dropped, not held back for later.
  CallLog::Instance().SetRecording(true);
  EXPECT_TRUE(CallLog::Instance().Entries().empty());
  EXPECT_EQ(ClearColor(), (std::array<float, 4>{1, 0, 0, 1}));
  EXPECT_TRUE(IsEnabled(GL_LIGHTING));
}

}  // namespace
}  // namespace plat::testing
