// The matrix state of the recording OpenGL: rotations, translations, gluPerspective and the
// two stacks, checked against values worked out here.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "RecordingGLTest.h"

namespace plat::testing {
namespace {

using MatrixTest = RecordingGLTest;

// The angle is in degrees, as glRotatef takes it, and the axis may have any length. Points are
// homogeneous (x, y, z, w).
struct RotationCase {
  const char* what;
  float angle;
  std::array<float, 3> axis;
  std::array<double, 4> point;
  std::array<double, 4> expected;
};

// The diagonal case is the least obvious: a turn of 120 degrees about (1, 1, 1) carries X to Y, Y
// to Z and Z to X, so (1, 0, 0) must land on (0, 1, 0). An axis used without normalising would
// fail the length 5 case.
TEST_F(MatrixTest, RotationTurnsCounterClockwiseAboutTheNormalisedAxis) {
  const RotationCase cases[] = {
      {"90 about Z", 90, {0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}},
      {"90 about X", 90, {1, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 1}},
      {"90 about Y", 90, {0, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}},
      {"-90 about Z", -90, {0, 0, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}},
      {"axis of length 5", 90, {0, 0, 5}, {1, 0, 0, 1}, {0, 1, 0, 1}},
      {"120 about the diagonal", 120, {1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}},
      {"180 about X keeps w", 180, {1, 0, 0}, {0, 2, 3, 0}, {0, -2, -3, 0}},
  };
  for (const auto& c : cases) {
    // glRotatef multiplies onto the current matrix, so without a reset each case would also carry
    // the rotations of the cases before it.
    ResetGLState();
    glRotatef(c.angle, c.axis[0], c.axis[1], c.axis[2]);
    const auto moved = Apply(ModelViewMatrix(), c.point);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(moved[i], c.expected[i], 1e-6) << c.what << ", component " << i;
  }
}

TEST_F(MatrixTest, RotationAboutYHasTheTextbookMatrix) {
  glRotatef(30, 0, 1, 0);
  const double c = std::cos(std::numbers::pi / 6);
  const double s = std::sin(std::numbers::pi / 6);
  // The array is column by column: elements 0 to 3 are the first column, the image of the X axis.
  // At 30 degrees s is 0.5, so element 2 is -0.5 and element 8 is 0.5. Swapping the two signs
  // would describe a turn the other way.
  const std::array<double, 16> expected = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
  const auto m = ModelViewMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-7) << "element " << i;
}

TEST_F(MatrixTest, ARotationAboutAZeroAxisChangesNothing) {
  // Starting from a translation tells "unchanged" apart from "reset to identity". Normalising a
  // zero axis would divide by zero, and a NaN in the matrix would fail the exact comparison too.
  glTranslatef(1, 2, 3);
  const auto before = ModelViewMatrix();
  glRotatef(45, 0, 0, 0);
  EXPECT_EQ(ModelViewMatrix(), before);
}

// With the opposite order (1, 0, 0) would first move to (2, 2, 3) and then turn to (-2, 2, 3).
TEST_F(MatrixTest, TransformsMultiplyOnTheRightSoTheLastIssuedActsFirst) {
  glTranslatef(1, 2, 3);
  glRotatef(90, 0, 0, 1);
  // (1, 0, 0) is turned to (0, 1, 0) first, then moved by (1, 2, 3).
  const auto moved = Apply(ModelViewMatrix(), {1, 0, 0, 1});
  EXPECT_NEAR(moved[0], 1, 1e-6);
  EXPECT_NEAR(moved[1], 3, 1e-6);
  EXPECT_NEAR(moved[2], 3, 1e-6);
  EXPECT_NEAR(moved[3], 1, 1e-6);
}

TEST_F(MatrixTest, MatrixCallsActOnTheSelectedMatrixOnly) {
  glMatrixMode(GL_PROJECTION);
  glTranslatef(5, 0, 0);
  EXPECT_EQ(MatrixMode(), static_cast<GLenum>(GL_PROJECTION));
  // Elements 12 and 13 of a column-major matrix are its x and y translation.
  EXPECT_EQ(ProjectionMatrix()[12], 5.0F);
  EXPECT_EQ(ModelViewMatrix()[12], 0.0F);

  glMatrixMode(GL_MODELVIEW);
  glTranslatef(0, 7, 0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  EXPECT_EQ(ProjectionMatrix()[12], 0.0F);
  EXPECT_EQ(ModelViewMatrix()[13], 7.0F);

  // The projection matrix is still selected here, so the first read also shows that glGetFloatv
  // goes by its argument and not by the matrix mode.
  std::array<float, 16> read{};
  glGetFloatv(GL_MODELVIEW_MATRIX, read.data());
  EXPECT_EQ(read, ModelViewMatrix());
  glGetFloatv(GL_PROJECTION_MATRIX, read.data());
  EXPECT_EQ(read, ProjectionMatrix());
}

// The matrix that the gluPerspective reference page gives, worked out in double.
std::array<double, 16> DocumentedPerspective(double fovy, double aspect, double z_near, double z_far) {
  // This is the cotangent of half the vertical angle. For the case {90, 2, 1, 3} it is 1, so
  // element 0 is 0.5, element 10 is 4 / -2 = -2 and element 14 is 6 / -2 = -3.
  const double f = 1.0 / std::tan(fovy / 2.0 * std::numbers::pi / 180.0);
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
          (z_far + z_near) / (z_near - z_far),
          -1,
          0,
          0,
          2 * z_far * z_near / (z_near - z_far),
          0};
}

TEST_F(MatrixTest, PerspectiveHasTheDocumentedMatrix) {
  struct Case {
    double fovy, aspect, z_near, z_far;
  };
  const Case cases[] = {
      {90, 2, 1, 3},
      // The demo's camera in its 297 by 249 view.
      {55, static_cast<float>(297.0 / 249.0), 0.1F, 100},
      {45, 1, 0.1F, 10},
  };
  for (const auto& c : cases) {
    ResetGLState();
    glMatrixMode(GL_PROJECTION);
    gluPerspective(c.fovy, c.aspect, c.z_near, c.z_far);
    const auto expected = DocumentedPerspective(c.fovy, c.aspect, c.z_near, c.z_far);
    const auto m = ProjectionMatrix();
    for (int i = 0; i < 16; ++i) {
      // The tolerance is relative, a few units in the last place, so the expected value is rounded
      // to float before comparing.
      EXPECT_FLOAT_EQ(m[i], static_cast<float>(expected[i])) << "fovy " << c.fovy << ", element " << i;
    }
  }
}

TEST_F(MatrixTest, PerspectiveMultipliesOntoTheCurrentMatrix) {
  glMatrixMode(GL_PROJECTION);
  glTranslatef(0, 0, -2);
  gluPerspective(90, 2, 1, 3);
  // The point at the near plane's centre, (0, 0, -1), goes to clip z = -1 (w = 1) before the
  // translation, then z is moved by -2 * w.
  const auto clip = Apply(ProjectionMatrix(), {0, 0, -1, 1});
  // A gluPerspective that replaced the matrix would leave z at -1.
  EXPECT_NEAR(clip[2], -3, 1e-6);
  EXPECT_NEAR(clip[3], 1, 1e-6);
}

TEST_F(MatrixTest, AnInfiniteAspectFromAZeroHeightViewStillGivesAMatrix) {
  glMatrixMode(GL_PROJECTION);
  // The cotangent divided by infinity is 0, which flattens x but leaves element 5 at 1 for 90
  // degrees.
  gluPerspective(90, std::numeric_limits<double>::infinity(), 1, 3);
  EXPECT_EQ(ProjectionMatrix()[0], 0.0F);
  EXPECT_FLOAT_EQ(ProjectionMatrix()[5], 1.0F);
}

TEST_F(MatrixTest, PerspectiveValuesThatGluRefusesLeaveTheMatrix) {
  glMatrixMode(GL_PROJECTION);
  glTranslatef(1, 0, 0);
  const auto before = ProjectionMatrix();
  // Each of the three calls would divide by zero: by the aspect, by the depth range, and by the
  // sine of half the angle.
  gluPerspective(55, 0, 1, 3);
  gluPerspective(55, 1, 2, 2);
  gluPerspective(0, 1, 1, 3);
  EXPECT_EQ(ProjectionMatrix(), before);
}

TEST_F(MatrixTest, PopRestoresWhatPushSaved) {
  glTranslatef(1, 0, 0);
  glPushMatrix();
  glRotatef(90, 0, 0, 1);
  glTranslatef(0, 4, 0);
  glPopMatrix();
  // Without the pop, x would be 1 - 4 = -3, because the turned Y axis points along -X.
  EXPECT_EQ(ModelViewMatrix()[12], 1.0F);
  EXPECT_EQ(ModelViewMatrix()[0], 1.0F);
}

TEST_F(MatrixTest, EachStackHoldsItsOwnDepthAndIgnoresPushesAndPopsBeyondIt) {
  struct Case {
    GLenum mode;
    int depth;
  };
  for (const Case c : {Case{GL_MODELVIEW, 32}, Case{GL_PROJECTION, 4}}) {
    ResetGLState();
    glMatrixMode(c.mode);
    const auto top_x = [&] { return (c.mode == GL_MODELVIEW ? ModelViewMatrix() : ProjectionMatrix())[12]; };
    // Level k holds a translation by k; the pushes beyond the last level are dropped, and
    // the translations after them pile up on the top.
    for (int i = 0; i <= c.depth; ++i) {
      glPushMatrix();
      glTranslatef(1, 0, 0);
    }
    EXPECT_EQ(top_x(), static_cast<float>(c.depth + 1)) << c.depth;
    glPopMatrix();
    EXPECT_EQ(top_x(), static_cast<float>(c.depth - 2)) << c.depth;
    // More pops than levels: the surplus ones must leave the bottom matrix in place.
    for (int i = 0; i < c.depth + 2; ++i) glPopMatrix();
    EXPECT_EQ(top_x(), 0.0F) << c.depth;
    const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(c.mode == GL_MODELVIEW ? ProjectionMatrix() : ModelViewMatrix(), identity) << "the other stack";
  }
}

}  // namespace
}  // namespace plat::testing
