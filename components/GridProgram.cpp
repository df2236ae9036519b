// The grid's core-profile objects: its GLSL 1.50 shaders (OpenGL 3.2 core), which fade each
// vertex by its distance from the camera as the fixed-function path does on the CPU, its
// vertex array and buffer, and the bindings and settings it reads before drawing and puts back.
#include "GridProgram.h"

#include <array>
#include <utility>

#include "OGLView.h"
#include "platform/Diagnostics.h"
#include "platform/OpenGL.h"
#include "platform/WindowSystem.h"
// After gl.h, whose Windows variant does not include it.
#include <GL/glext.h>

namespace ogl {

// The entry points beyond OpenGL 1.1 that the grid calls.
struct GridCalls {
  PFNGLCREATESHADERPROC createShader = nullptr;
  PFNGLSHADERSOURCEPROC shaderSource = nullptr;
  PFNGLCOMPILESHADERPROC compileShader = nullptr;
  PFNGLGETSHADERIVPROC getShaderiv = nullptr;
  PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
  PFNGLDELETESHADERPROC deleteShader = nullptr;
  PFNGLCREATEPROGRAMPROC createProgram = nullptr;
  PFNGLATTACHSHADERPROC attachShader = nullptr;
  PFNGLBINDATTRIBLOCATIONPROC bindAttribLocation = nullptr;
  PFNGLLINKPROGRAMPROC linkProgram = nullptr;
  PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
  PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
  PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
  PFNGLUSEPROGRAMPROC useProgram = nullptr;
  PFNGLUNIFORMMATRIX4FVPROC uniformMatrix4fv = nullptr;
  PFNGLUNIFORM3FPROC uniform3f = nullptr;
  PFNGLUNIFORM1FPROC uniform1f = nullptr;
  PFNGLGENVERTEXARRAYSPROC genVertexArrays = nullptr;
  PFNGLBINDVERTEXARRAYPROC bindVertexArray = nullptr;
  PFNGLDELETEVERTEXARRAYSPROC deleteVertexArrays = nullptr;
  PFNGLGENBUFFERSPROC genBuffers = nullptr;
  PFNGLBINDBUFFERPROC bindBuffer = nullptr;
  PFNGLBUFFERDATAPROC bufferData = nullptr;
  PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
  PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer = nullptr;
  PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray = nullptr;
  PFNGLBLENDFUNCSEPARATEPROC blendFuncSeparate = nullptr;
};

namespace {

constexpr const char* kVertexShader = R"(#version 150
uniform mat4 projection;
uniform mat4 view;
uniform vec3 eye;
uniform float fadeDistance;
in vec3 position;
in vec3 color;
out vec4 lineColor;
void main() {
  gl_Position = projection * view * vec4(position, 1.0);
  float alpha = fadeDistance > 0.0 ? clamp(1.0 - distance(position, eye) / fadeDistance, 0.0, 1.0) : 1.0;
  lineColor = vec4(color, alpha);
}
)";

constexpr const char* kFragmentShader = R"(#version 150
in vec4 lineColor;
out vec4 fragColor;
void main() { fragColor = lineColor; }
)";

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kColorAttribute = 1;
constexpr GLsizei kStride = 6 * sizeof(float);

template <class Function>
bool Load(Function& function, const char* name) {
  function = reinterpret_cast<Function>(plat::wglGetProcAddress(name));
  return function != nullptr;
}

// The first name missing, or nullptr when the context has them all.
const char* LoadCalls(GridCalls& gl) {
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
  };
  for (const auto& [found, name] : loaded) {
    if (!found) return name;
  }
  return nullptr;
}

GLint Integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// Zero and the compiler's log when the shader does not build.
GLuint CompileShader(const GridCalls& gl, GLenum type, const char* source, std::string& error) {
  const GLuint shader = gl.createShader(type);
  gl.shaderSource(shader, 1, &source, nullptr);
  gl.compileShader(shader);
  GLint compiled = GL_FALSE;
  gl.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  std::array<char, 512> log{};
  gl.getShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string("the grid's shader does not compile: ") + log.data();
  gl.deleteShader(shader);
  return 0;
}

// Zero and the linker's log when the program does not link.
GLuint LinkProgram(const GridCalls& gl, GLuint vertex, GLuint fragment, std::string& error) {
  const GLuint program = gl.createProgram();
  gl.attachShader(program, vertex);
  gl.attachShader(program, fragment);
  gl.bindAttribLocation(program, kPositionAttribute, "position");
  gl.bindAttribLocation(program, kColorAttribute, "color");
  gl.linkProgram(program);
  GLint linked = GL_FALSE;
  gl.getProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  std::array<char, 512> log{};
  gl.getProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string("the grid's shaders do not link: ") + log.data();
  gl.deleteProgram(program);
  return 0;
}

GLuint BuildProgram(const GridCalls& gl, std::string& error) {
  const GLuint vertex = CompileShader(gl, GL_VERTEX_SHADER, kVertexShader, error);
  if (vertex == 0) return 0;
  const GLuint fragment = CompileShader(gl, GL_FRAGMENT_SHADER, kFragmentShader, error);
  GLuint program = 0;
  if (fragment != 0) program = LinkProgram(gl, vertex, fragment, error);
  // The program keeps what it needs of them.
  gl.deleteShader(vertex);
  if (fragment != 0) gl.deleteShader(fragment);
  return program;
}

// What Draw changes, as it was.
struct SavedState {
  GLint program;
  GLint vertexArray;
  GLboolean depthTest;
  GLboolean blend;
  GLboolean depthMask;
  std::array<GLint, 4> blendFunc;
};

SavedState Save() {
  SavedState saved{};
  saved.program = Integer(GL_CURRENT_PROGRAM);
  saved.vertexArray = Integer(GL_VERTEX_ARRAY_BINDING);
  saved.depthTest = glIsEnabled(GL_DEPTH_TEST);
  saved.blend = glIsEnabled(GL_BLEND);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &saved.depthMask);
  saved.blendFunc = {Integer(GL_BLEND_SRC_RGB), Integer(GL_BLEND_DST_RGB), Integer(GL_BLEND_SRC_ALPHA),
                     Integer(GL_BLEND_DST_ALPHA)};
  return saved;
}

void SetCapability(GLenum capability, GLboolean enabled) {
  if (enabled == GL_TRUE) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

void Restore(const GridCalls& gl, const SavedState& saved) {
  gl.blendFuncSeparate(static_cast<GLenum>(saved.blendFunc[0]), static_cast<GLenum>(saved.blendFunc[1]),
                       static_cast<GLenum>(saved.blendFunc[2]), static_cast<GLenum>(saved.blendFunc[3]));
  glDepthMask(saved.depthMask);
  SetCapability(GL_BLEND, saved.blend);
  SetCapability(GL_DEPTH_TEST, saved.depthTest);
  gl.bindVertexArray(static_cast<GLuint>(saved.vertexArray));
  gl.useProgram(static_cast<GLuint>(saved.program));
}

}  // namespace

TGridProgram::TGridProgram() : gl_(std::make_unique<GridCalls>()) {}

TGridProgram::~TGridProgram() = default;

std::unique_ptr<TGridProgram> TGridProgram::Make(std::string& error) {
  std::unique_ptr<TGridProgram> made(new TGridProgram());
  const GridCalls& gl = *made->gl_;
  if (const char* missing = LoadCalls(*made->gl_)) {
    error = std::string("the context has no ") + missing;
    return nullptr;
  }
  made->program_ = BuildProgram(gl, error);
  if (made->program_ == 0) return nullptr;
  made->projection_ = gl.getUniformLocation(made->program_, "projection");
  made->view_ = gl.getUniformLocation(made->program_, "view");
  made->eye_ = gl.getUniformLocation(made->program_, "eye");
  made->fadeDistance_ = gl.getUniformLocation(made->program_, "fadeDistance");
  gl.genVertexArrays(1, &made->vertexArray_);
  gl.genBuffers(1, &made->buffer_);
  return made;
}

// The attributes are set up with every upload: the vertex array records the buffer they read.
void TGridProgram::Upload(std::span<const float> vertices) {
  const GridCalls& gl = *gl_;
  const GLint vertexArray = Integer(GL_VERTEX_ARRAY_BINDING);
  const GLint arrayBuffer = Integer(GL_ARRAY_BUFFER_BINDING);
  gl.bindVertexArray(vertexArray_);
  gl.bindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
  gl.vertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
  gl.vertexAttribPointer(kColorAttribute, 3, GL_FLOAT, GL_FALSE, kStride,
                         reinterpret_cast<const void*>(3 * sizeof(float)));
  gl.enableVertexAttribArray(kPositionAttribute);
  gl.enableVertexAttribArray(kColorAttribute);
  gl.bindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
  gl.bindVertexArray(static_cast<GLuint>(vertexArray));
  vertexCount_ = static_cast<int>(vertices.size() / 6);
}

void TGridProgram::Draw(const THelperFrame& frame, float fadeDistance, bool overScene) {
  if (vertexCount_ == 0) return;
  const GridCalls& gl = *gl_;
  const SavedState saved = Save();
  gl.useProgram(program_);
  gl.bindVertexArray(vertexArray_);
  gl.uniformMatrix4fv(projection_, 1, GL_FALSE, frame.projection.data());
  gl.uniformMatrix4fv(view_, 1, GL_FALSE, frame.view.data());
  gl.uniform3f(eye_, static_cast<float>(frame.eye.x), static_cast<float>(frame.eye.y), static_cast<float>(frame.eye.z));
  gl.uniform1f(fadeDistance_, fadeDistance);
  SetCapability(GL_DEPTH_TEST, overScene ? GL_FALSE : GL_TRUE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  gl.blendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_LINES, 0, vertexCount_);
  Restore(gl, saved);
}

void TGridProgram::Release() {
  const GridCalls& gl = *gl_;
  gl.deleteBuffers(1, &buffer_);
  gl.deleteVertexArrays(1, &vertexArray_);
  gl.deleteProgram(program_);
  buffer_ = 0;
  vertexArray_ = 0;
  program_ = 0;
  vertexCount_ = 0;
}

TGridProgram* THelperProgram::Ready(const plat::TComponent& owner, const char* className) {
  if (refused_) return nullptr;
  if (program_ == nullptr) {
    std::string error;
    program_ = TGridProgram::Make(error);
    if (program_ == nullptr) {
      refused_ = true;
      plat::WriteDiagnostic((owner.Name().empty() ? std::string(className) : owner.Name()) + ": " + error);
      return nullptr;
    }
    stale_ = true;
  }
  return program_.get();
}

void THelperProgram::Release(TOGLView& view) {
  stale_ = true;
  if (program_ == nullptr) return;
  if (view.HasRenderContext()) {
    const bool wasCurrent = view.IsCurrentContext();
    if (!wasCurrent) view.Activate(true);
    program_->Release();
    if (!wasCurrent) view.Activate(false);
  }
  program_.reset();
}

void THelperProgram::ContextEnding(TOGLView& view) {
  Release(view);
  refused_ = false;
}

void THelperProgram::Forget() {
  program_.reset();
  stale_ = true;
}

}  // namespace ogl
