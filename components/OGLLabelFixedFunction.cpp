// TOGLLabel in a fixed-function view: its glyphs as textured triangles in immediate mode, the
// atlas's alpha modulating the label's colour, in client pixels, every attribute it changes
// pushed and popped.
#include <array>

#include "GridLines.h"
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

void TOGLLabel::DrawFixedFunction(const std::vector<float>& triangles) {
  glPushAttrib(kChangedAttributes);
  label::AtlasTexture(*view_, *font_, false);
  SetTextState();
  LoadClientMatrices(view_->ClientWidth(), view_->ClientHeight());
  const std::array<float, 3> color = grid::ColorOf(color_);
  glColor4f(color[0], color[1], color[2], 1.0F);
  glBegin(GL_TRIANGLES);
  for (std::size_t i = 0; i + 3 < triangles.size(); i += 4) {
    glTexCoord2f(triangles[i + 2], triangles[i + 3]);
    glVertex2f(triangles[i], triangles[i + 1]);
  }
  glEnd();
  RestoreMatrices();
  // The matrix mode comes back with the transform attributes.
  glPopAttrib();
}

}  // namespace ogl
