// The recorded calls of textures: names made and deleted (counted with the other objects), the
// binding to GL_TEXTURE_2D and the environment's mode (which the attribute stack saves and a
// query reads), the
// images given, and the texture coordinates and 2D vertices that draw with them.
#include <GL/gl.h>

#include "GLState.h"
#include "Record.h"

namespace {

namespace rec = plat::testing::recording;
using rec::Enum;
using rec::Record;

GLint Int(GLuint value) { return static_cast<GLint>(value); }

}  // namespace

extern "C" {

void GLAPIENTRY glGenTextures(GLsizei count, GLuint* names) {
  Record("glGenTextures", count);
  rec::GLState& state = rec::State();
  for (GLsizei i = 0; i < count; ++i) {
    names[i] = ++state.last_name;
    ++state.live_objects;
  }
}

void GLAPIENTRY glDeleteTextures(GLsizei count, const GLuint* names) {
  Record("glDeleteTextures", count);
  rec::GLState& state = rec::State();
  for (GLsizei i = 0; i < count; ++i) {
    if (names[i] == 0) continue;
    --state.live_objects;
    if (state.texture_2d == names[i]) state.texture_2d = 0;
  }
}

void GLAPIENTRY glBindTexture(GLenum target, GLuint texture) {
  Record("glBindTexture", Enum{target}, Int(texture));
  if (target == GL_TEXTURE_2D) rec::State().texture_2d = texture;
}

void GLAPIENTRY glTexParameteri(GLenum target, GLenum name, GLint value) {
  Record("glTexParameteri", Enum{target}, Enum{name}, Enum{static_cast<GLenum>(value)});
}

void GLAPIENTRY glTexEnvi(GLenum target, GLenum name, GLint value) {
  Record("glTexEnvi", Enum{target}, Enum{name}, Enum{static_cast<GLenum>(value)});
  if (name == GL_TEXTURE_ENV_MODE) rec::State().texture_env_mode = value;
}

void GLAPIENTRY glGetTexEnviv(GLenum target, GLenum name, GLint* value) {
  Record("glGetTexEnviv", Enum{target}, Enum{name});
  *value = name == GL_TEXTURE_ENV_MODE ? rec::State().texture_env_mode : 0;
}

void GLAPIENTRY glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const GLvoid* /*pixels*/) {
  Record("glTexImage2D", Enum{target}, level, Enum{static_cast<GLenum>(internalFormat)}, width, height, border,
         Enum{format}, Enum{type});
  rec::State().texture_image_size = {width, height};
}

void GLAPIENTRY glTexCoord2f(GLfloat s, GLfloat t) { Record("glTexCoord2f", s, t); }

void GLAPIENTRY glVertex2f(GLfloat x, GLfloat y) {
  Record("glVertex2f", x, y);
  ++rec::State().vertices;
}

}  // extern "C"
