// ImGui's OpenGL 2 renderer, in Debian's static libimgui, calls OpenGL 1.1 by its own names.
// The viewer links no OpenGL library (the platform opens it at run time), so these
// definitions of the names it calls send each call to the entry point the platform finds.
// The program exports none of them, so that the platform's look-up in the global scope
// cannot find them in place of the system's.
#include <GL/gl.h>

// The entry points without the macros that rename every OpenGL call to one.
#define OGL_GL_THROUGH_LOADER
#include "platform/OpenGLEntries.h"

// One definition per name: `parameters` as the declaration has them, `arguments` their names.
#define OGL_PANEL_GL(result, name, parameters, arguments) \
  extern "C" result name parameters { return OGL_GL(name) arguments; }

OGL_PANEL_GL(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
OGL_PANEL_GL(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
OGL_PANEL_GL(void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),
             (size, type, stride, pointer))
OGL_PANEL_GL(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
OGL_PANEL_GL(void, glDisable, (GLenum cap), (cap))
OGL_PANEL_GL(void, glDisableClientState, (GLenum cap), (cap))
OGL_PANEL_GL(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const GLvoid* indices),
             (mode, count, type, indices))
OGL_PANEL_GL(void, glEnable, (GLenum cap), (cap))
OGL_PANEL_GL(void, glEnableClientState, (GLenum cap), (cap))
OGL_PANEL_GL(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
OGL_PANEL_GL(void, glGetIntegerv, (GLenum pname, GLint* params), (pname, params))
OGL_PANEL_GL(void, glGetTexEnviv, (GLenum target, GLenum pname, GLint* params), (target, pname, params))
OGL_PANEL_GL(void, glLoadIdentity, (), ())
OGL_PANEL_GL(void, glMatrixMode, (GLenum mode), (mode))
OGL_PANEL_GL(void, glOrtho,
             (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearVal, GLdouble farVal),
             (left, right, bottom, top, nearVal, farVal))
OGL_PANEL_GL(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
OGL_PANEL_GL(void, glPolygonMode, (GLenum face, GLenum mode), (face, mode))
OGL_PANEL_GL(void, glPopAttrib, (), ())
OGL_PANEL_GL(void, glPopMatrix, (), ())
OGL_PANEL_GL(void, glPushAttrib, (GLbitfield mask), (mask))
OGL_PANEL_GL(void, glPushMatrix, (), ())
OGL_PANEL_GL(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
OGL_PANEL_GL(void, glShadeModel, (GLenum mode), (mode))
OGL_PANEL_GL(void, glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),
             (size, type, stride, pointer))
OGL_PANEL_GL(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))
OGL_PANEL_GL(void, glTexImage2D,
             (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
              GLenum format, GLenum type, const GLvoid* pixels),
             (target, level, internalFormat, width, height, border, format, type, pixels))
OGL_PANEL_GL(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
OGL_PANEL_GL(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),
             (size, type, stride, pointer))
OGL_PANEL_GL(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
