// The recorded immediate-mode calls: primitives, colours, vertices and normals.
#include <GL/gl.h>

#include "GLState.h"
#include "Record.h"

namespace {

namespace rec = plat::testing::recording;
using rec::Enum;
using rec::Record;
using rec::Values;

}  // namespace

extern "C" {

void GLAPIENTRY glBegin(GLenum mode) {
  Record("glBegin", Enum{mode});
  // A second glBegin before glEnd only sets the flag again, so nested begins still close as one
  // pair.
  rec::State().inside_begin = true;
}

void GLAPIENTRY glEnd() {
  Record("glEnd");
  rec::GLState& state = rec::State();
  // A stray glEnd is logged but not counted, which keeps begin_end_pairs to pairs that were really
  // opened.
  if (!state.inside_begin) return;
  state.inside_begin = false;
  ++state.begin_end_pairs;
}

void GLAPIENTRY glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
  Record("glColor3f", red, green, blue);
  // The three-component form sets alpha to 1, so it also replaces an alpha left by an earlier
  // glColor4f.
  rec::State().current_color = {red, green, blue, 1.0F};
}

void GLAPIENTRY glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
  Record("glColor4f", red, green, blue, alpha);
  rec::State().current_color = {red, green, blue, alpha};
}

void GLAPIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
  Record("glVertex3f", x, y, z);
  // Counts whether or not a primitive is open; inside_begin is not consulted.
  ++rec::State().vertices;
}

void GLAPIENTRY glVertex4fv(const GLfloat* v) {
  Record("glVertex4fv", Values{v, 4});
  ++rec::State().vertices;
}

void GLAPIENTRY glNormal3f(GLfloat nx, GLfloat ny, GLfloat nz) { Record("glNormal3f", nx, ny, nz); }

}  // extern "C"
