// The labels of a fixed-function view: their glyphs as textured triangles in immediate mode, one
// glBegin for each font, the atlas's alpha modulating each label's colour, in client pixels,
// every attribute they change pushed and popped.
#include <array>

#include "LabelResources.h"
#include "OGLLabel.h"
#include "platform/OpenGL.h"

namespace ogl {
namespace {

// The groups the label changes: capabilities, blending, the current colour, the texture
// binding and environment, and the matrix mode.
constexpr GLbitfield kChangedAttributes =
    GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT | GL_TRANSFORM_BIT;

// Over everything drawn before, unlit, blended by the glyphs' coverage.
void SetTextState() {
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_FOG);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void LoadClientMatrices(int width, int height) {
  const std::array<float, 16> projection = label::ClientProjection(width, height);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadMatrixf(projection.data());
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void RestoreMatrices() {
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
}

}  // namespace

void TOGLLabel::DrawFixedFunction(const std::vector<label::GlyphBatch>& batches) {
  glPushAttrib(kChangedAttributes);
  SetTextState();
  LoadClientMatrices(view_->ClientWidth(), view_->ClientHeight());
  for (const label::GlyphBatch& batch : batches) {
    if (batch.vertices.empty()) continue;
    label::AtlasTexture(*view_, *batch.font, false);
    glBegin(GL_TRIANGLES);
    for (std::size_t i = 0; i + label::kVertexFloats <= batch.vertices.size(); i += label::kVertexFloats) {
      const float* v = &batch.vertices[i];
      glColor4f(v[4], v[5], v[6], 1.0F);
      glTexCoord2f(v[2], v[3]);
      glVertex2f(v[0], v[1]);
    }
    glEnd();
  }
  RestoreMatrices();
  // The matrix mode comes back with the transform attributes.
  glPopAttrib();
}

}  // namespace ogl
