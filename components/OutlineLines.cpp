// The box's edges: each corner chosen by three bits (low or high on X, Y, Z), an edge joining two
// corners that differ in one bit; a mesh's triangles placed in the world; a silhouette's settings.
#include "OutlineLines.h"

#include <cstddef>

#include "platform/OpenGL.h"

namespace ogl::outline {
namespace {

pick::Vec3 Corner(const pick::Box& box, unsigned bits) {
  return {(bits & 1U) != 0 ? box.max.x : box.min.x, (bits & 2U) != 0 ? box.max.y : box.min.y,
          (bits & 4U) != 0 ? box.max.z : box.min.z};
}

pick::Vec3 Transformed(const pick::Matrix& m, const pick::Vec3& p) {
  const double w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  return pick::Vec3{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                    m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]} *
         (1.0 / w);
}

}  // namespace

BoxEdges EdgesOf(const pick::Box& box, const pick::Matrix& transform) {
  BoxEdges edges{};
  std::size_t next = 0;
  for (unsigned axis = 1; axis <= 4; axis <<= 1U) {
    for (unsigned bits = 0; bits < 8; ++bits) {
      if ((bits & axis) != 0) continue;
      edges[next++] = Transformed(transform, Corner(box, bits));
      edges[next++] = Transformed(transform, Corner(box, bits | axis));
    }
  }
  return edges;
}

void SetSilhouetteState(float lineWidth) {
  glLineWidth(lineWidth);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glEnable(GL_POLYGON_OFFSET_LINE);
  glPolygonOffset(2.0F * lineWidth, 4.0F);
}

std::vector<pick::Vec3> TrianglesOf(const pick::TPickMesh& mesh, const pick::Matrix& transform) {
  std::vector<pick::Vec3> corners;
  corners.reserve(mesh.TriangleCount() * 3);
  for (std::size_t i = 0; i < mesh.TriangleCount(); ++i) {
    for (const pick::Vec3& corner : mesh.Triangle(i)) corners.push_back(Transformed(transform, corner));
  }
  return corners;
}

}  // namespace ogl::outline
