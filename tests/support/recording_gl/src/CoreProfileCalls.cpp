// The recorded entry points beyond OpenGL 1.1 that a core-profile helper reaches through
// wglGetProcAddress: shaders and programs (which always compile and link), vertex arrays,
// buffers, uniforms, the active texture unit and separate blend factors. Each logs its call and keeps the bindings, so
// that a test sees what a frame left bound and which objects were never deleted.
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>
#include <utility>

#include "GLState.h"
#include "Record.h"
#include "platform/testing/TestingBackend.h"
#include "recording_gl/RecordingGL.h"

namespace {

namespace rec = plat::testing::recording;
using rec::Enum;
using rec::Record;

GLuint Made() {
  rec::GLState& state = rec::State();
  ++state.live_objects;
  return ++state.last_name;
}

void Deleted(GLsizei count, const GLuint* names) {
  for (GLsizei i = 0; i < count; ++i) {
    if (names[i] != 0) --rec::State().live_objects;
  }
}

GLint Int(GLuint value) { return static_cast<GLint>(value); }

GLuint GLAPIENTRY CreateShader(GLenum type) {
  Record("glCreateShader", Enum{type});
  return Made();
}
void GLAPIENTRY ShaderSource(GLuint shader, GLsizei /*count*/, const GLchar* const* /*sources*/,
                             const GLint* /*lengths*/) {
  Record("glShaderSource", Int(shader));
}
void GLAPIENTRY CompileShader(GLuint shader) { Record("glCompileShader", Int(shader)); }
void GLAPIENTRY GetShaderiv(GLuint /*shader*/, GLenum /*name*/, GLint* value) { *value = GL_TRUE; }
void GLAPIENTRY GetInfoLog(GLuint /*object*/, GLsizei size, GLsizei* /*length*/, GLchar* log) {
  if (size > 0) log[0] = '\0';
}
void GLAPIENTRY DeleteShader(GLuint shader) {
  Record("glDeleteShader", Int(shader));
  Deleted(1, &shader);
}
GLuint GLAPIENTRY CreateProgram() {
  Record("glCreateProgram");
  return Made();
}
void GLAPIENTRY AttachShader(GLuint program, GLuint shader) { Record("glAttachShader", Int(program), Int(shader)); }
void GLAPIENTRY BindAttribLocation(GLuint program, GLuint index, const GLchar* /*name*/) {
  Record("glBindAttribLocation", Int(program), Int(index));
}
void GLAPIENTRY LinkProgram(GLuint program) { Record("glLinkProgram", Int(program)); }
void GLAPIENTRY GetProgramiv(GLuint /*program*/, GLenum /*name*/, GLint* value) { *value = GL_TRUE; }
void GLAPIENTRY DeleteProgram(GLuint program) {
  Record("glDeleteProgram", Int(program));
  Deleted(1, &program);
}
GLint GLAPIENTRY GetUniformLocation(GLuint /*program*/, const GLchar* name) {
  Record("glGetUniformLocation");
  return static_cast<GLint>(std::string(name).size());
}
void GLAPIENTRY UseProgram(GLuint program) {
  Record("glUseProgram", Int(program));
  rec::State().current_program = program;
}
void GLAPIENTRY UniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
  Record("glUniformMatrix4fv", location, count, static_cast<GLint>(transpose), rec::Values{value, 16});
}
void GLAPIENTRY Uniform3f(GLint location, GLfloat x, GLfloat y, GLfloat z) { Record("glUniform3f", location, x, y, z); }
void GLAPIENTRY Uniform1f(GLint location, GLfloat x) { Record("glUniform1f", location, x); }
void GLAPIENTRY Uniform1i(GLint location, GLint x) { Record("glUniform1i", location, x); }
void GLAPIENTRY ActiveTexture(GLenum unit) {
  Record("glActiveTexture", Enum{unit});
  rec::State().active_texture = unit;
}
void GenNames(GLsizei count, GLuint* names) {
  for (GLsizei i = 0; i < count; ++i) names[i] = Made();
}
void GLAPIENTRY GenVertexArrays(GLsizei count, GLuint* names) {
  Record("glGenVertexArrays", count);
  GenNames(count, names);
}
void GLAPIENTRY GenBuffers(GLsizei count, GLuint* names) {
  Record("glGenBuffers", count);
  GenNames(count, names);
}
void GLAPIENTRY DeleteVertexArrays(GLsizei count, const GLuint* names) {
  Record("glDeleteVertexArrays", count);
  Deleted(count, names);
}
void GLAPIENTRY DeleteBuffers(GLsizei count, const GLuint* names) {
  Record("glDeleteBuffers", count);
  Deleted(count, names);
}
void GLAPIENTRY BindVertexArray(GLuint array) {
  Record("glBindVertexArray", Int(array));
  rec::State().vertex_array = array;
}
void GLAPIENTRY BindBuffer(GLenum target, GLuint buffer) {
  Record("glBindBuffer", Enum{target}, Int(buffer));
  if (target == GL_ARRAY_BUFFER) rec::State().array_buffer = buffer;
}
void GLAPIENTRY BufferData(GLenum target, GLsizeiptr size, const void* /*data*/, GLenum /*usage*/) {
  Record("glBufferData", Enum{target}, static_cast<GLint>(size));
}
void GLAPIENTRY VertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean /*normalized*/, GLsizei stride,
                                    const void* /*pointer*/) {
  Record("glVertexAttribPointer", Int(index), size, Enum{type}, stride);
}
void GLAPIENTRY EnableVertexAttribArray(GLuint index) { Record("glEnableVertexAttribArray", Int(index)); }
void GLAPIENTRY BlendFuncSeparate(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha) {
  Record("glBlendFuncSeparate", Enum{srcRgb}, Enum{dstRgb}, Enum{srcAlpha}, Enum{dstAlpha});
  rec::GLState& state = rec::State();
  state.blend_src = srcRgb;
  state.blend_dst = dstRgb;
  state.blend_src_alpha = srcAlpha;
  state.blend_dst_alpha = dstAlpha;
}

template <class Function>
plat::GLProc Proc(Function function) {
  return reinterpret_cast<plat::GLProc>(function);
}

}  // namespace

namespace plat::testing {

void DefineCoreProfileCalls(TestingBackend& backend) {
  const std::pair<const char*, GLProc> procs[] = {
      {"glCreateShader", Proc(&CreateShader)},
      {"glShaderSource", Proc(&ShaderSource)},
      {"glCompileShader", Proc(&CompileShader)},
      {"glGetShaderiv", Proc(&GetShaderiv)},
      {"glGetShaderInfoLog", Proc(&GetInfoLog)},
      {"glDeleteShader", Proc(&DeleteShader)},
      {"glCreateProgram", Proc(&CreateProgram)},
      {"glAttachShader", Proc(&AttachShader)},
      {"glBindAttribLocation", Proc(&BindAttribLocation)},
      {"glLinkProgram", Proc(&LinkProgram)},
      {"glGetProgramiv", Proc(&GetProgramiv)},
      {"glGetProgramInfoLog", Proc(&GetInfoLog)},
      {"glDeleteProgram", Proc(&DeleteProgram)},
      {"glGetUniformLocation", Proc(&GetUniformLocation)},
      {"glUseProgram", Proc(&UseProgram)},
      {"glUniformMatrix4fv", Proc(&UniformMatrix4fv)},
      {"glUniform3f", Proc(&Uniform3f)},
      {"glUniform1f", Proc(&Uniform1f)},
      {"glUniform1i", Proc(&Uniform1i)},
      {"glActiveTexture", Proc(&ActiveTexture)},
      {"glGenVertexArrays", Proc(&GenVertexArrays)},
      {"glBindVertexArray", Proc(&BindVertexArray)},
      {"glDeleteVertexArrays", Proc(&DeleteVertexArrays)},
      {"glGenBuffers", Proc(&GenBuffers)},
      {"glBindBuffer", Proc(&BindBuffer)},
      {"glBufferData", Proc(&BufferData)},
      {"glDeleteBuffers", Proc(&DeleteBuffers)},
      {"glVertexAttribPointer", Proc(&VertexAttribPointer)},
      {"glEnableVertexAttribArray", Proc(&EnableVertexAttribArray)},
      {"glBlendFuncSeparate", Proc(&BlendFuncSeparate)},
  };
  for (const auto& [name, proc] : procs) backend.DefineProc(name, proc);
}

GLuint CurrentProgram() { return recording::State().current_program; }
GLuint VertexArrayBinding() { return recording::State().vertex_array; }
int LiveObjects() { return recording::State().live_objects; }

}  // namespace plat::testing
