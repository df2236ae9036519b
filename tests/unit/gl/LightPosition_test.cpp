// Light positions are kept in eye coordinates: glLightfv(GL_POSITION) applies the model-view
// matrix of the moment, and later matrix changes leave the stored position alone.
#include <GL/gl.h>

#include "RecordingGLTest.h"

namespace plat::testing {
namespace {

using LightPositionTest = RecordingGLTest;

void ExpectPosition(int light, const std::array<float, 4>& expected) {
  const auto position = LightPosition(light);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(position[i], expected[i], 1e-5) << "light " << light << ", component " << i;
}

TEST_F(LightPositionTest, EveryLightStartsDirectionalAlongZ) {
  for (int light = 0; light < 8; ++light) ExpectPosition(light, {0, 0, 1, 0});
}

TEST_F(LightPositionTest, APositionalLightIsMovedByTheModelViewAndNotByLaterTransforms) {
  // The demo's camera translation and light.
  glTranslatef(0, -20, -60);
  const GLfloat position[] = {30, 30, 0, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glRotatef(45, 0, 1, 0);
  ExpectPosition(0, {30, 10, -60, 1});
}

TEST_F(LightPositionTest, ADirectionalLightTurnsWithTheModelViewButIsNotMoved) {
  glTranslatef(5, 5, 5);
  glRotatef(90, 0, 1, 0);
  const GLfloat direction[] = {0, 0, 1, 0};
  glLightfv(GL_LIGHT3, GL_POSITION, direction);
  ExpectPosition(3, {1, 0, 0, 0});
  ExpectPosition(0, {0, 0, 1, 0});
}

TEST_F(LightPositionTest, TheProjectionMatrixDoesNotPlaceLights) {
  glMatrixMode(GL_PROJECTION);
  glTranslatef(100, 0, 0);
  const GLfloat position[] = {1, 2, 3, 1};
  glLightfv(GL_LIGHT7, GL_POSITION, position);
  ExpectPosition(7, {1, 2, 3, 1});
}

TEST_F(LightPositionTest, OtherLightParametersLeaveThePosition) {
  const GLfloat colour[] = {0.5F, 0.5F, 0.5F, 1};
  glLightfv(GL_LIGHT0, GL_AMBIENT, colour);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, colour);
  ExpectPosition(0, {0, 0, 1, 0});
}

}  // namespace
}  // namespace plat::testing
