// A triangle mesh for picking: its bounding-volume hierarchy, built once, and the nearest
// triangle a ray meets, in the mesh's own coordinates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "PickBox.h"
#include "PickSplit.h"
#include "platform/Export.h"

namespace ogl::pick {

// Where a ray meets the triangle (a, b, c), either face, its edges included: the parameter t
// >= 0 of the point. Nothing for a miss and for a ray in the triangle's plane.
[[nodiscard]] OGLSCENE_API std::optional<double> RayTriangle(const Ray& ray, const Vec3& a, const Vec3& b,
                                                             const Vec3& c);

// The triangle a ray meets first and the ray's parameter there.
struct OGLSCENE_API MeshHit {
  // The triangle's number in the mesh.
  std::size_t triangle = 0;
  // The ray's parameter at the hit.
  double t = 0.0;
};

// Triangles indexed into a vertex list, with a hierarchy of boxes over them (each split where
// the surface-area heuristic puts it, so that a ray is likely to meet few boxes), so that a
// pick visits only the boxes the ray passes through, nearest first.
class OGLSCENE_API TPickMesh {
 public:
  // `positions` holds x, y and z of each vertex; `indices` three vertex numbers per
  // triangle, each below the number of vertices. Builds the hierarchy.
  TPickMesh(std::vector<float> positions, std::vector<std::uint32_t> indices);

  // How many triangles the mesh has.
  [[nodiscard]] std::size_t TriangleCount() const { return indices_.size() / 3; }
  // The corners of triangle `index` (below TriangleCount).
  [[nodiscard]] std::array<Vec3, 3> Triangle(std::size_t index) const;
  // The box around every triangle; empty without any.
  [[nodiscard]] const Box& Bounds() const;
  // The triangle met at the smallest t in [0, limit], and that t; of two at the same t, either.
  [[nodiscard]] std::optional<MeshHit> Nearest(const Ray& ray,
                                               double limit = std::numeric_limits<double>::infinity()) const;

 private:
  // A leaf holds `count` triangles from `first` in order_; an inner node (count 0) has its
  // first child right after it and its second at `first`.
  struct Node {
    Box box;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  [[nodiscard]] Vec3 Vertex(std::uint32_t index) const;
  [[nodiscard]] FloatBox ExtentOf(std::size_t triangle) const;
  void Build(std::uint32_t first, std::span<BuildTriangle> range, const FloatBox& box, std::size_t depth);
  void HitLeaf(const Node& leaf, const Ray& ray, std::optional<MeshHit>& best, double& limit) const;

  std::vector<float> positions_;
  std::vector<std::uint32_t> indices_;
  std::vector<std::uint32_t> order_;  // triangle numbers, grouped by leaf
  std::vector<Node> nodes_;           // the root first
};

}  // namespace ogl::pick
