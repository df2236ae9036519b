// The helpers' entry points and program building, written once for every helper that draws
// in a core profile.
#include "HelperShaders.h"

#include <array>

#include "platform/WindowSystem.h"

namespace ogl {

namespace {

template <class Function>
bool Load(Function& function, const char* name) {
  function = reinterpret_cast<Function>(plat::wglGetProcAddress(name));
  return function != nullptr;
}

// Zero and the compiler's log when the shader does not build.
GLuint CompileShader(const HelperCalls& gl, GLenum type, const char* source, std::string_view owner,
                     std::string& error) {
  const GLuint shader = gl.createShader(type);
  gl.shaderSource(shader, 1, &source, nullptr);
  gl.compileShader(shader);
  GLint compiled = GL_FALSE;
  gl.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  std::array<char, 512> log{};
  gl.getShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = "the " + std::string(owner) + "'s shader does not compile: " + log.data();
  gl.deleteShader(shader);
  return 0;
}

// Zero and the linker's log when the program does not link.
GLuint LinkProgram(const HelperCalls& gl, GLuint vertex, GLuint fragment,
                   std::span<const std::pair<GLuint, const char*>> attributes, std::string_view owner,
                   std::string& error) {
  const GLuint program = gl.createProgram();
  gl.attachShader(program, vertex);
  gl.attachShader(program, fragment);
  for (const auto& [location, name] : attributes) gl.bindAttribLocation(program, location, name);
  gl.linkProgram(program);
  GLint linked = GL_FALSE;
  gl.getProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  std::array<char, 512> log{};
  gl.getProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = "the " + std::string(owner) + "'s shaders do not link: " + log.data();
  gl.deleteProgram(program);
  return 0;
}

}  // namespace

const char* LoadHelperCalls(HelperCalls& gl) {
  const std::pair<bool, const char*> loaded[] = {
      {Load(gl.createShader, "glCreateShader"), "glCreateShader"},
      {Load(gl.shaderSource, "glShaderSource"), "glShaderSource"},
      {Load(gl.compileShader, "glCompileShader"), "glCompileShader"},
      {Load(gl.getShaderiv, "glGetShaderiv"), "glGetShaderiv"},
      {Load(gl.getShaderInfoLog, "glGetShaderInfoLog"), "glGetShaderInfoLog"},
      {Load(gl.deleteShader, "glDeleteShader"), "glDeleteShader"},
      {Load(gl.createProgram, "glCreateProgram"), "glCreateProgram"},
      {Load(gl.attachShader, "glAttachShader"), "glAttachShader"},
      {Load(gl.bindAttribLocation, "glBindAttribLocation"), "glBindAttribLocation"},
      {Load(gl.linkProgram, "glLinkProgram"), "glLinkProgram"},
      {Load(gl.getProgramiv, "glGetProgramiv"), "glGetProgramiv"},
      {Load(gl.getProgramInfoLog, "glGetProgramInfoLog"), "glGetProgramInfoLog"},
      {Load(gl.deleteProgram, "glDeleteProgram"), "glDeleteProgram"},
      {Load(gl.getUniformLocation, "glGetUniformLocation"), "glGetUniformLocation"},
      {Load(gl.useProgram, "glUseProgram"), "glUseProgram"},
      {Load(gl.uniformMatrix4fv, "glUniformMatrix4fv"), "glUniformMatrix4fv"},
      {Load(gl.uniform3f, "glUniform3f"), "glUniform3f"},
      {Load(gl.uniform1f, "glUniform1f"), "glUniform1f"},
      {Load(gl.uniform1i, "glUniform1i"), "glUniform1i"},
      {Load(gl.genVertexArrays, "glGenVertexArrays"), "glGenVertexArrays"},
      {Load(gl.bindVertexArray, "glBindVertexArray"), "glBindVertexArray"},
      {Load(gl.deleteVertexArrays, "glDeleteVertexArrays"), "glDeleteVertexArrays"},
      {Load(gl.genBuffers, "glGenBuffers"), "glGenBuffers"},
      {Load(gl.bindBuffer, "glBindBuffer"), "glBindBuffer"},
      {Load(gl.bufferData, "glBufferData"), "glBufferData"},
      {Load(gl.deleteBuffers, "glDeleteBuffers"), "glDeleteBuffers"},
      {Load(gl.vertexAttribPointer, "glVertexAttribPointer"), "glVertexAttribPointer"},
      {Load(gl.enableVertexAttribArray, "glEnableVertexAttribArray"), "glEnableVertexAttribArray"},
      {Load(gl.blendFuncSeparate, "glBlendFuncSeparate"), "glBlendFuncSeparate"},
      {Load(gl.activeTexture, "glActiveTexture"), "glActiveTexture"},
  };
  for (const auto& [found, name] : loaded) {
    if (!found) return name;
  }
  return nullptr;
}

GLuint BuildHelperProgram(const HelperCalls& gl, const char* vertexSource, const char* fragmentSource,
                          std::span<const std::pair<GLuint, const char*>> attributes, std::string_view owner,
                          std::string& error) {
  const GLuint vertex = CompileShader(gl, GL_VERTEX_SHADER, vertexSource, owner, error);
  if (vertex == 0) return 0;
  const GLuint fragment = CompileShader(gl, GL_FRAGMENT_SHADER, fragmentSource, owner, error);
  GLuint program = 0;
  if (fragment != 0) program = LinkProgram(gl, vertex, fragment, attributes, owner, error);
  // The program keeps what it needs of them.
  gl.deleteShader(vertex);
  if (fragment != 0) gl.deleteShader(fragment);
  return program;
}

GLint GLInteger(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

void SetCapability(GLenum capability, GLboolean enabled) {
  if (enabled == GL_TRUE) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

bool MakeHelperObjects(HelperCalls& gl, const char* vertexSource, const char* fragmentSource,
                       std::span<const std::pair<GLuint, const char*>> attributes, std::string_view owner,
                       std::string& error, HelperObjects& made) {
  if (const char* missing = LoadHelperCalls(gl)) {
    error = std::string("the context has no ") + missing;
    return false;
  }
  made.program = BuildHelperProgram(gl, vertexSource, fragmentSource, attributes, owner, error);
  if (made.program == 0) return false;
  gl.genVertexArrays(1, &made.vertexArray);
  gl.genBuffers(1, &made.buffer);
  return true;
}

void ReleaseHelperObjects(const HelperCalls& gl, HelperObjects& objects) {
  gl.deleteBuffers(1, &objects.buffer);
  gl.deleteVertexArrays(1, &objects.vertexArray);
  gl.deleteProgram(objects.program);
  objects = HelperObjects{};
}

}  // namespace ogl
