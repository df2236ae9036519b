// An OpenGL 1.1 and GLU that does nothing: every entry point that the components and the
// demo call, each returning at once, so that a micro-benchmark of a frame measures the
// system's own work and none of OpenGL's. Queries leave their answers as the caller set them,
// and strings are null, which the callers take as "not known".
#include <GL/gl.h>
#include <GL/glu.h>

extern "C" {

void GLAPIENTRY glBegin(GLenum) {}
void GLAPIENTRY glEnd() {}
void GLAPIENTRY glClear(GLbitfield) {}
void GLAPIENTRY glClearColor(GLclampf, GLclampf, GLclampf, GLclampf) {}
void GLAPIENTRY glColor3f(GLfloat, GLfloat, GLfloat) {}
void GLAPIENTRY glColor4f(GLfloat, GLfloat, GLfloat, GLfloat) {}
void GLAPIENTRY glCullFace(GLenum) {}
void GLAPIENTRY glDisable(GLenum) {}
void GLAPIENTRY glEnable(GLenum) {}
void GLAPIENTRY glFogf(GLenum, GLfloat) {}
void GLAPIENTRY glFogfv(GLenum, const GLfloat*) {}
void GLAPIENTRY glFogi(GLenum, GLint) {}
void GLAPIENTRY glGetIntegerv(GLenum, GLint*) {}
const GLubyte* GLAPIENTRY glGetString(GLenum) { return nullptr; }
void GLAPIENTRY glHint(GLenum, GLenum) {}
GLboolean GLAPIENTRY glIsEnabled(GLenum) { return GL_FALSE; }
void GLAPIENTRY glLightModelfv(GLenum, const GLfloat*) {}
void GLAPIENTRY glLightfv(GLenum, GLenum, const GLfloat*) {}
void GLAPIENTRY glLineStipple(GLint, GLushort) {}
void GLAPIENTRY glLineWidth(GLfloat) {}
void GLAPIENTRY glLoadIdentity() {}
void GLAPIENTRY glMaterialfv(GLenum, GLenum, const GLfloat*) {}
void GLAPIENTRY glMateriali(GLenum, GLenum, GLint) {}
void GLAPIENTRY glMatrixMode(GLenum) {}
void GLAPIENTRY glNormal3f(GLfloat, GLfloat, GLfloat) {}
void GLAPIENTRY glPixelStorei(GLenum, GLint) {}
void GLAPIENTRY glPolygonMode(GLenum, GLenum) {}
void GLAPIENTRY glPopMatrix() {}
void GLAPIENTRY glPushMatrix() {}
void GLAPIENTRY glReadPixels(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid*) {}
void GLAPIENTRY glRotatef(GLfloat, GLfloat, GLfloat, GLfloat) {}
void GLAPIENTRY glShadeModel(GLenum) {}
void GLAPIENTRY glTranslatef(GLfloat, GLfloat, GLfloat) {}
void GLAPIENTRY glVertex3f(GLfloat, GLfloat, GLfloat) {}
void GLAPIENTRY glVertex4fv(const GLfloat*) {}
void GLAPIENTRY glViewport(GLint, GLint, GLsizei, GLsizei) {}
void GLAPIENTRY gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble) {}

}  // extern "C"
