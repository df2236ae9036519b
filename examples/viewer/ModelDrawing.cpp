// The viewer's per-frame drawing: a headlight and the model's meshes from client arrays.
#include "ModelDrawing.h"

#include "platform/OpenGL.h"

namespace viewer {
namespace {

GLenum ModeOf(Primitive primitive) {
  switch (primitive) {
    case Primitive::points:
      return GL_POINTS;
    case Primitive::lines:
      return GL_LINES;
    case Primitive::triangles:
      return GL_TRIANGLES;
  }
  return GL_POINTS;
}

}  // namespace

void SetupHeadlight(const float (&forward)[3]) {
  // A directional light: the vector points towards the light, behind the eye.
  const float direction[4] = {-forward[0], -forward[1], -forward[2], 0.0F};
  const float white[4] = {0.9F, 0.9F, 0.9F, 1.0F};
  glLightfv(GL_LIGHT0, GL_POSITION, direction);
  // The view enables all eight lights; 1 to 7 are black and add nothing but work per vertex.
  for (GLenum light = GL_LIGHT1; light <= GL_LIGHT7; ++light) glDisable(light);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  // Node transforms with a scale leave normals that are not of unit length.
  glEnable(GL_NORMALIZE);
}

void DrawModel(const Model& model) {
  glEnableClientState(GL_VERTEX_ARRAY);
  for (const MeshArrays& mesh : model.Meshes()) {
    glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    if (!mesh.normals.empty()) {
      glEnableClientState(GL_NORMAL_ARRAY);
      glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    } else {
      glDisableClientState(GL_NORMAL_ARRAY);
      glNormal3f(0.0F, 0.0F, 1.0F);
    }
    // The material itself, not colour tracking: with tracking, under Mesa, a mesh whose colour
    // equals the current one (white, as the view's reset leaves it) kept the view's grey
    // default material.
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, mesh.color);
    glDrawElements(ModeOf(mesh.primitive), static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT,
                   mesh.indices.data());
  }
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace viewer
