// The box's edges: each corner chosen by three bits (low or high on X, Y, Z), an edge joining two
// corners that differ in one bit.
#include "OutlineLines.h"

#include <cstddef>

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

}  // namespace ogl::outline
