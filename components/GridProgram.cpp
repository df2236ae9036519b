// The grid's core-profile objects: its GLSL 1.50 shaders (OpenGL 3.2 core), which fade each
// vertex by its distance from the camera as the fixed-function path does on the CPU, its
// vertex array and buffer, and the bindings and settings it reads before drawing and puts back.
#include "GridProgram.h"

#include <array>
#include <utility>

#include "HelperShaders.h"
#include "OGLView.h"
#include "OutlineLines.h"
#include "platform/Diagnostics.h"

namespace ogl {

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
constexpr std::pair<GLuint, const char*> kAttributes[] = {{kPositionAttribute, "position"}, {kColorAttribute, "color"}};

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
  saved.program = GLInteger(GL_CURRENT_PROGRAM);
  saved.vertexArray = GLInteger(GL_VERTEX_ARRAY_BINDING);
  saved.depthTest = glIsEnabled(GL_DEPTH_TEST);
  saved.blend = glIsEnabled(GL_BLEND);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &saved.depthMask);
  saved.blendFunc = {GLInteger(GL_BLEND_SRC_RGB), GLInteger(GL_BLEND_DST_RGB), GLInteger(GL_BLEND_SRC_ALPHA),
                     GLInteger(GL_BLEND_DST_ALPHA)};
  return saved;
}

void Restore(const HelperCalls& gl, const SavedState& saved) {
  gl.blendFuncSeparate(static_cast<GLenum>(saved.blendFunc[0]), static_cast<GLenum>(saved.blendFunc[1]),
                       static_cast<GLenum>(saved.blendFunc[2]), static_cast<GLenum>(saved.blendFunc[3]));
  glDepthMask(saved.depthMask);
  SetCapability(GL_BLEND, saved.blend);
  SetCapability(GL_DEPTH_TEST, saved.depthTest);
  gl.bindVertexArray(static_cast<GLuint>(saved.vertexArray));
  gl.useProgram(static_cast<GLuint>(saved.program));
}

}  // namespace

TGridProgram::TGridProgram() : gl_(std::make_unique<HelperCalls>()) {}

TGridProgram::~TGridProgram() = default;

std::unique_ptr<TGridProgram> TGridProgram::Make(std::string& error) {
  std::unique_ptr<TGridProgram> made(new TGridProgram());
  if (!MakeHelperObjects(*made->gl_, kVertexShader, kFragmentShader, kAttributes, "grid", error, made->objects_)) {
    return nullptr;
  }
  const HelperCalls& gl = *made->gl_;
  made->projection_ = gl.getUniformLocation(made->objects_.program, "projection");
  made->view_ = gl.getUniformLocation(made->objects_.program, "view");
  made->eye_ = gl.getUniformLocation(made->objects_.program, "eye");
  made->fadeDistance_ = gl.getUniformLocation(made->objects_.program, "fadeDistance");
  return made;
}

// The attributes are set up with every upload: the vertex array records the buffer they read.
void TGridProgram::Upload(std::span<const float> vertices) {
  const HelperCalls& gl = *gl_;
  const GLint vertexArray = GLInteger(GL_VERTEX_ARRAY_BINDING);
  const GLint arrayBuffer = GLInteger(GL_ARRAY_BUFFER_BINDING);
  gl.bindVertexArray(objects_.vertexArray);
  gl.bindBuffer(GL_ARRAY_BUFFER, objects_.buffer);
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

void TGridProgram::Use(const THelperFrame& frame, float fadeDistance) const {
  const HelperCalls& gl = *gl_;
  gl.useProgram(objects_.program);
  gl.bindVertexArray(objects_.vertexArray);
  gl.uniformMatrix4fv(projection_, 1, GL_FALSE, frame.projection.data());
  gl.uniformMatrix4fv(view_, 1, GL_FALSE, frame.view.data());
  gl.uniform3f(eye_, static_cast<float>(frame.eye.x), static_cast<float>(frame.eye.y), static_cast<float>(frame.eye.z));
  gl.uniform1f(fadeDistance_, fadeDistance);
}

void TGridProgram::Draw(const THelperFrame& frame, float fadeDistance, bool overScene) {
  if (vertexCount_ == 0) return;
  const HelperCalls& gl = *gl_;
  const SavedState saved = Save();
  Use(frame, fadeDistance);
  SetCapability(GL_DEPTH_TEST, overScene ? GL_FALSE : GL_TRUE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  gl.blendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_LINES, 0, vertexCount_);
  Restore(gl, saved);
}

// A core profile draws both faces alike, so one polygon mode is read and put back.
void TGridProgram::DrawSilhouette(const THelperFrame& frame, float lineWidth) {
  if (vertexCount_ == 0) return;
  const HelperCalls& gl = *gl_;
  const SavedState saved = Save();
  const GLint depthFunc = GLInteger(GL_DEPTH_FUNC);
  const GLint polygonMode = GLInteger(GL_POLYGON_MODE);
  const GLboolean offsetLine = glIsEnabled(GL_POLYGON_OFFSET_LINE);
  const GLboolean cullFace = glIsEnabled(GL_CULL_FACE);
  std::array<GLfloat, 3> was{};  // the offset's factor and units, the line width
  glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &was[0]);
  glGetFloatv(GL_POLYGON_OFFSET_UNITS, &was[1]);
  glGetFloatv(GL_LINE_WIDTH, &was[2]);
  Use(frame, 0.0F);
  outline::SetSilhouetteState(lineWidth);
  glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
  glLineWidth(was[2]);
  glPolygonOffset(was[0], was[1]);
  SetCapability(GL_POLYGON_OFFSET_LINE, offsetLine);
  SetCapability(GL_CULL_FACE, cullFace);
  glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode));
  glDepthFunc(static_cast<GLenum>(depthFunc));
  Restore(gl, saved);
}

void TGridProgram::Release() {
  ReleaseHelperObjects(*gl_, objects_);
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
