// The recorded vertex-array calls of OpenGL 1.1 and the state calls that go with lit arrays.
// Pointers are logged as present or absent only, since their values differ from run to run;
// glDrawElements counts the indices it would read.
#include <GL/gl.h>

#include "GLState.h"
#include "Record.h"

namespace {

namespace rec = plat::testing::recording;
using rec::Enum;
using rec::Record;
using rec::Values;

GLint Present(const void* pointer) { return pointer != nullptr ? 1 : 0; }

}  // namespace

extern "C" {

void GLAPIENTRY glEnableClientState(GLenum array) { Record("glEnableClientState", Enum{array}); }

void GLAPIENTRY glDisableClientState(GLenum array) { Record("glDisableClientState", Enum{array}); }

void GLAPIENTRY glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  Record("glVertexPointer", size, Enum{type}, stride, Present(pointer));
}

void GLAPIENTRY glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  Record("glColorPointer", size, Enum{type}, stride, Present(pointer));
}

void GLAPIENTRY glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  Record("glTexCoordPointer", size, Enum{type}, stride, Present(pointer));
}

void GLAPIENTRY glNormalPointer(GLenum type, GLsizei stride, const void* pointer) {
  Record("glNormalPointer", Enum{type}, stride, Present(pointer));
}

void GLAPIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  Record("glDrawElements", Enum{mode}, count, Enum{type}, Present(indices));
}

void GLAPIENTRY glColor4fv(const GLfloat* v) {
  Record("glColor4fv", Values{v, 4});
  rec::State().current_color = {v[0], v[1], v[2], v[3]};
}

void GLAPIENTRY glLightModeli(GLenum pname, GLint param) { Record("glLightModeli", Enum{pname}, param); }

void GLAPIENTRY glColorMaterial(GLenum face, GLenum mode) { Record("glColorMaterial", Enum{face}, Enum{mode}); }

}  // extern "C"
