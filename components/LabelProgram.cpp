// The labels' core-profile objects: GLSL 1.50 shaders (OpenGL 3.2 core) that place client
// pixels and colour the atlas's coverage, a vertex array and a buffer filled each frame, and the
// bindings and settings read before drawing and put back.
#include "LabelProgram.h"

#include <span>
#include <utility>

#include "LabelGeometry.h"
#include "LabelResources.h"
#include "OGLView.h"
#include "platform/OpenGL.h"
#include "platform/WindowSystem.h"
// After gl.h, whose Windows variant does not include it.
#include <GL/glext.h>

namespace ogl {

// The entry points beyond OpenGL 1.1 that the labels call.
struct LabelCalls {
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
  PFNGLUNIFORM1IPROC uniform1i = nullptr;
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
  PFNGLACTIVETEXTUREPROC activeTexture = nullptr;
};

namespace {

constexpr const char* kVertexShader = R"(#version 150
uniform mat4 projection;
in vec2 position;
in vec2 atlasPoint;
in vec3 color;
out vec2 texel;
out vec3 textColor;
void main() {
  gl_Position = projection * vec4(position, 0.0, 1.0);
  texel = atlasPoint;
  textColor = color;
}
)";

constexpr const char* kFragmentShader = R"(#version 150
uniform sampler2D atlas;
in vec2 texel;
in vec3 textColor;
out vec4 fragColor;
void main() { fragColor = vec4(textColor, texture(atlas, texel).r); }
)";

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kAtlasAttribute = 1;
constexpr GLuint kColorAttribute = 2;
constexpr GLsizei kStride = label::kVertexFloats * sizeof(float);

template <class Function>
bool Load(Function& function, const char* name) {
  function = reinterpret_cast<Function>(plat::wglGetProcAddress(name));
  return function != nullptr;
}

// The first name missing, or nullptr when the context has them all.
const char* LoadCalls(LabelCalls& gl) {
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

GLint Integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// Zero and the compiler's log when the shader does not build.
GLuint CompileShader(const LabelCalls& gl, GLenum type, const char* source, std::string& error) {
  const GLuint shader = gl.createShader(type);
  gl.shaderSource(shader, 1, &source, nullptr);
  gl.compileShader(shader);
  GLint compiled = GL_FALSE;
  gl.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  std::array<char, 512> log{};
  gl.getShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string("the label's shader does not compile: ") + log.data();
  gl.deleteShader(shader);
  return 0;
}

// Zero and the linker's log when the program does not link.
GLuint LinkProgram(const LabelCalls& gl, GLuint vertex, GLuint fragment, std::string& error) {
  const GLuint program = gl.createProgram();
  gl.attachShader(program, vertex);
  gl.attachShader(program, fragment);
  gl.bindAttribLocation(program, kPositionAttribute, "position");
  gl.bindAttribLocation(program, kAtlasAttribute, "atlasPoint");
  gl.bindAttribLocation(program, kColorAttribute, "color");
  gl.linkProgram(program);
  GLint linked = GL_FALSE;
  gl.getProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  std::array<char, 512> log{};
  gl.getProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string("the label's shaders do not link: ") + log.data();
  gl.deleteProgram(program);
  return 0;
}

GLuint BuildProgram(const LabelCalls& gl, std::string& error) {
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
  GLint arrayBuffer;
  GLint activeTexture;
  GLint texture;  // bound to GL_TEXTURE_2D of unit 0
  GLboolean depthTest;
  GLboolean blend;
  GLboolean cullFace;
  std::array<GLint, 4> blendFunc;
};

SavedState Save(const LabelCalls& gl) {
  SavedState saved{};
  saved.program = Integer(GL_CURRENT_PROGRAM);
  saved.vertexArray = Integer(GL_VERTEX_ARRAY_BINDING);
  saved.arrayBuffer = Integer(GL_ARRAY_BUFFER_BINDING);
  saved.activeTexture = Integer(GL_ACTIVE_TEXTURE);
  gl.activeTexture(GL_TEXTURE0);
  saved.texture = Integer(GL_TEXTURE_BINDING_2D);
  saved.depthTest = glIsEnabled(GL_DEPTH_TEST);
  saved.blend = glIsEnabled(GL_BLEND);
  saved.cullFace = glIsEnabled(GL_CULL_FACE);
  saved.blendFunc = {Integer(GL_BLEND_SRC_RGB), Integer(GL_BLEND_DST_RGB), Integer(GL_BLEND_SRC_ALPHA),
                     Integer(GL_BLEND_DST_ALPHA)};
  return saved;
}

// Each vertex's position, atlas point and colour, from the buffer bound.
void SetAttributes(const LabelCalls& gl) {
  gl.vertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
  gl.vertexAttribPointer(kAtlasAttribute, 2, GL_FLOAT, GL_FALSE, kStride,
                         reinterpret_cast<const void*>(2 * sizeof(float)));
  gl.vertexAttribPointer(kColorAttribute, 3, GL_FLOAT, GL_FALSE, kStride,
                         reinterpret_cast<const void*>(4 * sizeof(float)));
  gl.enableVertexAttribArray(kPositionAttribute);
  gl.enableVertexAttribArray(kAtlasAttribute);
  gl.enableVertexAttribArray(kColorAttribute);
}

void SetCapability(GLenum capability, GLboolean enabled) {
  if (enabled == GL_TRUE) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

void Restore(const LabelCalls& gl, const SavedState& saved) {
  gl.blendFuncSeparate(static_cast<GLenum>(saved.blendFunc[0]), static_cast<GLenum>(saved.blendFunc[1]),
                       static_cast<GLenum>(saved.blendFunc[2]), static_cast<GLenum>(saved.blendFunc[3]));
  SetCapability(GL_CULL_FACE, saved.cullFace);
  SetCapability(GL_BLEND, saved.blend);
  SetCapability(GL_DEPTH_TEST, saved.depthTest);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved.texture));
  gl.activeTexture(static_cast<GLenum>(saved.activeTexture));
  gl.bindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(saved.arrayBuffer));
  gl.bindVertexArray(static_cast<GLuint>(saved.vertexArray));
  gl.useProgram(static_cast<GLuint>(saved.program));
}

}  // namespace

TLabelProgram::TLabelProgram() : gl_(std::make_unique<LabelCalls>()) {}

TLabelProgram::~TLabelProgram() = default;

std::unique_ptr<TLabelProgram> TLabelProgram::Make(std::string& error) {
  std::unique_ptr<TLabelProgram> made(new TLabelProgram());
  const LabelCalls& gl = *made->gl_;
  if (const char* missing = LoadCalls(*made->gl_)) {
    error = std::string("the context has no ") + missing;
    return nullptr;
  }
  made->program_ = BuildProgram(gl, error);
  if (made->program_ == 0) return nullptr;
  made->projection_ = gl.getUniformLocation(made->program_, "projection");
  made->atlas_ = gl.getUniformLocation(made->program_, "atlas");
  gl.genVertexArrays(1, &made->vertexArray_);
  gl.genBuffers(1, &made->buffer_);
  return made;
}

// The attributes are set up with every draw: the vertex array records the buffer they read.
void TLabelProgram::Draw(const std::vector<label::GlyphBatch>& batches, const TOGLView& view) {
  const LabelCalls& gl = *gl_;
  const SavedState saved = Save(gl);
  const std::array<float, 16> projection = label::ClientProjection(view.ClientWidth(), view.ClientHeight());
  gl.useProgram(program_);
  gl.uniformMatrix4fv(projection_, 1, GL_FALSE, projection.data());
  gl.uniform1i(atlas_, 0);
  gl.bindVertexArray(vertexArray_);
  gl.bindBuffer(GL_ARRAY_BUFFER, buffer_);
  SetAttributes(gl);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  gl.blendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const label::GlyphBatch& batch : batches) {
    if (batch.vertices.empty()) continue;
    label::AtlasTexture(view, *batch.font, true);
    const std::span<const float> vertices(batch.vertices);
    gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / label::kVertexFloats));
  }
  Restore(gl, saved);
}

void TLabelProgram::Release() {
  const LabelCalls& gl = *gl_;
  gl.deleteBuffers(1, &buffer_);
  gl.deleteVertexArrays(1, &vertexArray_);
  gl.deleteProgram(program_);
  buffer_ = 0;
  vertexArray_ = 0;
  program_ = 0;
}

}  // namespace ogl
