// With the call log's recording off, the recorded entry points allocate nothing, so that
// frame-cost measurements see the system's own allocations only. Global operator new is
// replaced in this test program by the counting one of the allocation hook.
#include <GL/gl.h>
#include <GL/glu.h>

#include "AllocationHook.h"
#include "RecordingGLTest.h"

namespace plat::testing {
namespace {

using AllocationTest = RecordingGLTest;

// One call of every entry point, with arguments as a frame of the demo passes them.
void CallEveryEntryPoint() {
  const GLfloat colour[] = {0.2F, 0.2F, 0.2F, 1};
  const GLfloat position[] = {30, 30, 0, 1};
  GLfloat read[16];
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearColor(0, 0.5F, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(0, 0, 297, 249);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(55, 1.19, 0.1, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, -20, -60);
  glRotatef(15, 1, 0, 0);
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_DONT_CARE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DITHER);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, colour);
  glFogi(GL_FOG_MODE, GL_EXP);
  glFogf(GL_FOG_DENSITY, 1);
  glFogfv(GL_FOG_COLOR, colour);
  glPushMatrix();
  glLineWidth(1);
  glLineStipple(10, 0x5555);
  glBegin(GL_LINES);
  glColor3f(1, 0, 0);
  glVertex3f(0, 0, 0);
  glVertex4fv(position);
  glEnd();
  glPopMatrix();
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, colour);
  glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 0);
  glColor4f(1, 1, 1, 1);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glNormal3f(0, 0, 1);
  glGetFloatv(GL_MODELVIEW_MATRIX, read);
  static_cast<void>(glIsEnabled(GL_LIGHTING));
}

TEST_F(AllocationTest, NoCallAllocatesWhileRecordingIsOff) {
  CallLog::Instance().SetRecording(false);
  const std::size_t before = plat::testing::Allocations();
  CallEveryEntryPoint();
  EXPECT_EQ(plat::testing::Allocations() - before, 0U);
}

TEST_F(AllocationTest, RecordingCallsDoAllocateSoTheCounterIsLive) {
  const std::size_t before = plat::testing::Allocations();
  CallEveryEntryPoint();
  EXPECT_GT(plat::testing::Allocations() - before, 0U);
}

}  // namespace
}  // namespace plat::testing
