// The baseline's frame: the view's frame with the demo's settings (green clear, camera at
// (0, 20, 60) looking down by 15 degrees, no axes, no fog, lighting off, dithering on, no
// smoothing), then the demo's light, segment and cube.
#include "Frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace bench {
namespace {

// Used twice by DrawLightAndCube: as the ambient colour of the whole light model, where it
// replaces the white that ApplyViewSettings sets, and as light 0's own ambient colour.
constexpr GLfloat kLightAmbient[4] = {0.5F, 0.5F, 0.5F, 1.0F};
constexpr GLfloat kLightDiffuse[4] = {0.8F, 0.8F, 0.8F, 1.0F};
// The w of 1 makes this a light at a point, not a direction, and lets the same four numbers serve
// as the far end of the drawn segment.
constexpr GLfloat kLightPosition[4] = {30.0F, 30.0F, 0.0F, 1.0F};

struct Face {
  GLfloat normal[3];
  GLfloat vertices[4][3];
};

// Corners run counter-clockwise seen from outside, so the winding agrees with the stated normal;
// keep that when editing a face.
constexpr Face kCube[6] = {
    {{0, 0, 1}, {{10, 10, 10}, {-10, 10, 10}, {-10, -10, 10}, {10, -10, 10}}},
    {{0, 0, -1}, {{10, 10, -10}, {10, -10, -10}, {-10, -10, -10}, {-10, 10, -10}}},
    {{-1, 0, 0}, {{-10, 10, 10}, {-10, 10, -10}, {-10, -10, -10}, {-10, -10, 10}}},
    {{1, 0, 0}, {{10, 10, 10}, {10, -10, 10}, {10, -10, -10}, {10, 10, -10}}},
    {{0, 1, 0}, {{-10, 10, -10}, {-10, 10, 10}, {10, 10, 10}, {10, 10, -10}}},
    {{0, -1, 0}, {{-10, -10, -10}, {10, -10, -10}, {10, -10, 10}, {-10, -10, 10}}},
};

// Only the move goes on the modelview matrix; the tilt is multiplied onto the projection, after
// the perspective, and so acts on eye coordinates. The origin becomes (0, -20, -60), then about
// (0, -3.8, -63.1) after the 15 degrees: a little below the centre and inside the far plane at
// 100.
void ApplyCamera() {
  glViewport(0, 0, kViewWidth, kViewHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const auto aspect = static_cast<float>(static_cast<double>(kViewWidth) / kViewHeight);
  gluPerspective(55.0F, aspect, 0.1F, 100.0F);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(-0.0F, -20.0F, -60.0F);
  glMatrixMode(GL_PROJECTION);
  glRotatef(0.0F, 0, 0, 1);
  glRotatef(15.0F, 1, 0, 0);
  glRotatef(0.0F, 0, 1, 0);
}

void ApplyViewSettings() {
  glDisable(GL_CULL_FACE);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_DONT_CARE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_POINT_SMOOTH);
  glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
  glDisable(GL_LINE_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glDisable(GL_POLYGON_SMOOTH);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glEnable(GL_DITHER);
  const GLfloat white[4] = {1.0F, 1.0F, 1.0F, 1.0F};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  // ApplyCamera leaves the projection matrix selected; without this switch the cube's rotation
  // would land there.
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
}

// Once a frame has enabled GL_COLOR_MATERIAL, ambient and diffuse follow the current colour, so
// from the second frame it is the white glColor4f that sets them here.
void ResetLightsMaterialAndColor() {
  for (GLenum light = GL_LIGHT0; light <= GL_LIGHT7; ++light) glEnable(light);
  GLfloat colour[4] = {0.2F, 0.2F, 0.2F, 1.0F};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, colour);
  colour[0] = colour[1] = colour[2] = 0.8F;
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colour);
  colour[0] = colour[1] = colour[2] = 0.0F;
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, colour);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, colour);
  glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 0);
  glColor4f(1, 1, 1, 1);
  glDisable(GL_LIGHTING);
}

void DrawLightAndCube(int angle) {
  glEnable(GL_LIGHTING);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kLightAmbient);
  glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse);
  // GL transforms the position by the modelview matrix of this moment, so it must be set before
  // the cube's rotation for the light to stay still.
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glBegin(GL_LINES);
  glVertex3f(0, 0, 0);
  glVertex4fv(kLightPosition);
  glEnd();

  // Nothing pops this rotation; the next frame's glLoadIdentity in ApplyCamera discards it, so
  // angles do not add up.
  glRotatef(static_cast<float>(angle), 0, 1, 0);
  glColor3f(0.9F, 0.6F, 0.0F);
  for (const Face& face : kCube) {
    glBegin(GL_POLYGON);
    glNormal3f(face.normal[0], face.normal[1], face.normal[2]);
    for (const auto& v : face.vertices) glVertex3f(v[0], v[1], v[2]);
    glEnd();
  }
}

}  // namespace

// Needs a current context. The clear colour must be set before the colour buffer is cleared.
void DrawDemoFrame(int angle) {
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearColor(0.0F, 128.0F / 255.0F, 0.0F, 1.0F);
  glClear(GL_COLOR_BUFFER_BIT);
  ApplyCamera();
  ApplyViewSettings();
  ResetLightsMaterialAndColor();
  DrawLightAndCube(angle);
}

}  // namespace bench
