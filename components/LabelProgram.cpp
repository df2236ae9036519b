// The labels' core-profile objects: GLSL 1.50 shaders (OpenGL 3.2 core) that place client
// pixels and colour the atlas's coverage, a vertex array and a buffer filled when the view's
// batches change, and the bindings and settings read before drawing and put back.
#include "LabelProgram.h"

#include <span>
#include <utility>

#include "HelperShaders.h"
#include "LabelGeometry.h"
#include "LabelResources.h"
#include "OGLView.h"

namespace ogl {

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
constexpr std::pair<GLuint, const char*> kAttributes[] = {
    {kPositionAttribute, "position"}, {kAtlasAttribute, "atlasPoint"}, {kColorAttribute, "color"}};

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

SavedState Save(const HelperCalls& gl) {
  SavedState saved{};
  saved.program = GLInteger(GL_CURRENT_PROGRAM);
  saved.vertexArray = GLInteger(GL_VERTEX_ARRAY_BINDING);
  saved.arrayBuffer = GLInteger(GL_ARRAY_BUFFER_BINDING);
  saved.activeTexture = GLInteger(GL_ACTIVE_TEXTURE);
  gl.activeTexture(GL_TEXTURE0);
  saved.texture = GLInteger(GL_TEXTURE_BINDING_2D);
  saved.depthTest = glIsEnabled(GL_DEPTH_TEST);
  saved.blend = glIsEnabled(GL_BLEND);
  saved.cullFace = glIsEnabled(GL_CULL_FACE);
  saved.blendFunc = {GLInteger(GL_BLEND_SRC_RGB), GLInteger(GL_BLEND_DST_RGB), GLInteger(GL_BLEND_SRC_ALPHA),
                     GLInteger(GL_BLEND_DST_ALPHA)};
  return saved;
}

// Each vertex's position, atlas point and colour, from the buffer bound.
void SetAttributes(const HelperCalls& gl) {
  gl.vertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
  gl.vertexAttribPointer(kAtlasAttribute, 2, GL_FLOAT, GL_FALSE, kStride,
                         reinterpret_cast<const void*>(2 * sizeof(float)));
  gl.vertexAttribPointer(kColorAttribute, 3, GL_FLOAT, GL_FALSE, kStride,
                         reinterpret_cast<const void*>(4 * sizeof(float)));
  gl.enableVertexAttribArray(kPositionAttribute);
  gl.enableVertexAttribArray(kAtlasAttribute);
  gl.enableVertexAttribArray(kColorAttribute);
}

void Restore(const HelperCalls& gl, const SavedState& saved) {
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

TLabelProgram::TLabelProgram() : gl_(std::make_unique<HelperCalls>()) {}

TLabelProgram::~TLabelProgram() = default;

std::unique_ptr<TLabelProgram> TLabelProgram::Make(std::string& error) {
  std::unique_ptr<TLabelProgram> made(new TLabelProgram());
  if (!MakeHelperObjects(*made->gl_, kVertexShader, kFragmentShader, kAttributes, "label", error, made->objects_)) {
    return nullptr;
  }
  const HelperCalls& gl = *made->gl_;
  made->projection_ = gl.getUniformLocation(made->objects_.program, "projection");
  made->atlas_ = gl.getUniformLocation(made->objects_.program, "atlas");
  return made;
}

// The attributes are set up with every draw: the vertex array records the buffer they read.
void TLabelProgram::Draw(const std::vector<label::GlyphBatch>& batches, unsigned version, const TOGLView& view) {
  const HelperCalls& gl = *gl_;
  const SavedState saved = Save(gl);
  const std::array<float, 16> projection = label::ClientProjection(view.ClientWidth(), view.ClientHeight());
  gl.useProgram(objects_.program);
  gl.uniformMatrix4fv(projection_, 1, GL_FALSE, projection.data());
  gl.uniform1i(atlas_, 0);
  gl.bindVertexArray(objects_.vertexArray);
  gl.bindBuffer(GL_ARRAY_BUFFER, objects_.buffer);
  SetAttributes(gl);
  if (version != uploaded_) Upload(batches, version);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  gl.blendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  GLint first = 0;
  for (const label::GlyphBatch& batch : batches) {
    const auto count = static_cast<GLsizei>(batch.vertices.size() / label::kVertexFloats);
    if (count == 0) continue;
    label::AtlasTexture(view, *batch.font, true);
    glDrawArrays(GL_TRIANGLES, first, count);
    first += count;
  }
  Restore(gl, saved);
}

// Every batch's vertices one after the other, in the order Draw walks them, into the bound buffer.
void TLabelProgram::Upload(const std::vector<label::GlyphBatch>& batches, unsigned version) {
  staging_.clear();
  for (const label::GlyphBatch& batch : batches)
    staging_.insert(staging_.end(), batch.vertices.begin(), batch.vertices.end());
  const std::span<const float> vertices(staging_);
  gl_->bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
  uploaded_ = version;
}

void TLabelProgram::Release() { ReleaseHelperObjects(*gl_, objects_); }

}  // namespace ogl
