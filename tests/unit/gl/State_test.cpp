// The non-matrix state that tests read back: capabilities, colours and the primitive counts.
#include <GL/gl.h>

#include "RecordingGLTest.h"

namespace plat::testing {
namespace {

using StateTest = RecordingGLTest;

// Dithering is the capability here that OpenGL starts enabled, so a state that simply begins with
// everything off would fail.
TEST_F(StateTest, CapabilitiesStartAsOpenGLStartsThemAndFollowEnableAndDisable) {
  EXPECT_TRUE(IsEnabled(GL_DITHER));
  EXPECT_FALSE(IsEnabled(GL_LIGHTING));

  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT5);
  glDisable(GL_DITHER);
  EXPECT_TRUE(IsEnabled(GL_LIGHTING));
  EXPECT_TRUE(IsEnabled(GL_LIGHT5));
  EXPECT_FALSE(IsEnabled(GL_LIGHT4));
  EXPECT_FALSE(IsEnabled(GL_DITHER));
  // The same flag is read through the recorder's own query and through the GL call, which must
  // agree.
  EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);

  // One disable undoes any number of enables.
  glDisable(GL_LIGHTING);
  EXPECT_FALSE(IsEnabled(GL_LIGHTING));
  EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_FALSE);
  EXPECT_TRUE(IsEnabled(GL_LIGHT5));

  // At this point dithering is off and light 5 is on, so the reset has to change flags in both
  // directions.
  ResetGLState();
  EXPECT_TRUE(IsEnabled(GL_DITHER));
  EXPECT_FALSE(IsEnabled(GL_LIGHT5));
}

TEST_F(StateTest, TheCurrentColourIsOpaqueWhiteUntilSetAndGlColor3fMakesItOpaque) {
  EXPECT_EQ(CurrentColor(), (std::array<float, 4>{1, 1, 1, 1}));
  glColor4f(0.1F, 0.2F, 0.3F, 0.4F);
  EXPECT_EQ(CurrentColor(), (std::array<float, 4>{0.1F, 0.2F, 0.3F, 0.4F}));
  // The alpha of 0.4 set just before would survive here if glColor3f wrote only three components.
  glColor3f(0.9F, 0.6F, 0);
  std::array<float, 4> read{};
  glGetFloatv(GL_CURRENT_COLOR, read.data());
  EXPECT_EQ(read, (std::array<float, 4>{0.9F, 0.6F, 0, 1}));
}

TEST_F(StateTest, TheClearColourIsClampedToTheUnitRange) {
  EXPECT_EQ(ClearColor(), (std::array<float, 4>{0, 0, 0, 0}));
  glClearColor(0, 128 / 255.0F, 0, 1);
  EXPECT_EQ(ClearColor(), (std::array<float, 4>{0, 128 / 255.0F, 0, 1}));
  // Red is raised from -1 to 0 and green lowered from 2 to 1, while values already in range stay
  // exactly as given.
  glClearColor(-1, 2, 0.5F, 1);
  EXPECT_EQ(ClearColor(), (std::array<float, 4>{0, 1, 0.5F, 1}));
}

TEST_F(StateTest, ClosedPrimitivesAndVerticesAreCounted) {
  const GLfloat far_end[] = {30, 30, 0, 1};
  glBegin(GL_LINES);
  glVertex3f(0, 0, 0);
  glVertex4fv(far_end);
  glEnd();
  glBegin(GL_POLYGON);
  for (int i = 0; i < 4; ++i) glVertex3f(static_cast<float>(i), 0, 0);
  // A pair counts when it is closed, so only the lines are counted so far.
  EXPECT_EQ(BeginEndPairs(), 1);  // the polygon is still open
  glEnd();
  glEnd();  // a stray end closes nothing
  EXPECT_EQ(BeginEndPairs(), 2);
  // Two line ends and four polygon corners; both vertex calls count alike.
  EXPECT_EQ(VertexCount(), 6);

  ResetGLState();
  EXPECT_EQ(BeginEndPairs(), 0);
  EXPECT_EQ(VertexCount(), 0);
}

}  // namespace
}  // namespace plat::testing
