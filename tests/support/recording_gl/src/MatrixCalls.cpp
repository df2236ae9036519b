// The recorded matrix calls: mode, stacks, transforms, glOrtho and gluPerspective, the viewport, and the
// glGetFloatv queries of the matrices and the current colour.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "GLState.h"
#include "Record.h"

namespace {

namespace rec = plat::testing::recording;
using rec::Enum;
using rec::Record;

void MultiplyCurrent(const rec::Matrix& m) {
  rec::Matrix& current = rec::CurrentMatrix();
  current = rec::Multiply(current, m);
}

}  // namespace

extern "C" {

void GLAPIENTRY glMatrixMode(GLenum mode) {
  Record("glMatrixMode", Enum{mode});
  // Texture matrices are not kept; nothing here selects them.
  if (mode == GL_MODELVIEW || mode == GL_PROJECTION) rec::State().matrix_mode = mode;
}

void GLAPIENTRY glLoadIdentity() {
  Record("glLoadIdentity");
  rec::CurrentMatrix() = rec::Identity();
}

void GLAPIENTRY glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  Record("glTranslatef", x, y, z);
  MultiplyCurrent(rec::Translation(x, y, z));
}

void GLAPIENTRY glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  Record("glRotatef", angle, x, y, z);
  if (const auto rotation = rec::Rotation(angle, x, y, z)) MultiplyCurrent(*rotation);
}

void GLAPIENTRY glPushMatrix() {
  Record("glPushMatrix");
  rec::PushCurrentMatrix();
}

void GLAPIENTRY glPopMatrix() {
  Record("glPopMatrix");
  rec::PopCurrentMatrix();
}

void GLAPIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  Record("glViewport", x, y, width, height);
}

void GLAPIENTRY glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
  Record("glOrtho", left, right, bottom, top, zNear, zFar);
  if (const auto ortho = rec::Orthographic(left, right, bottom, top, zNear, zFar)) MultiplyCurrent(*ortho);
}

void GLAPIENTRY gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  Record("gluPerspective", fovy, aspect, zNear, zFar);
  if (const auto perspective = rec::Perspective(fovy, aspect, zNear, zFar)) MultiplyCurrent(*perspective);
}

void GLAPIENTRY glGetFloatv(GLenum pname, GLfloat* params) {
  Record("glGetFloatv", Enum{pname});
  const rec::GLState& state = rec::State();
  switch (pname) {
    case GL_MODELVIEW_MATRIX:
      std::copy(state.model_view.Top().begin(), state.model_view.Top().end(), params);
      break;
    case GL_PROJECTION_MATRIX:
      std::copy(state.projection.Top().begin(), state.projection.Top().end(), params);
      break;
    case GL_CURRENT_COLOR:
      std::copy(state.current_color.begin(), state.current_color.end(), params);
      break;
    default:
      break;  // other queries are not kept; OpenGL leaves `params` alone on an unknown name
  }
}

}  // extern "C"
