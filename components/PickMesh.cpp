// The triangle test (Möller and Trumbore's, in double precision), the hierarchy built by the
// surface-area heuristic (PickSplit.h) and its nearest-first walk.
#include "PickMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ogl::pick {
namespace {

// From this depth on nodes split at the median, so that no mesh, however its triangles bunch
// together, makes a hierarchy deeper than the walk's stack.
constexpr std::size_t kSurfaceAreaDepth = 40;
// Deeper than that and then a median split of 2^32 triangles can go.
constexpr std::size_t kStackDepth = kSurfaceAreaDepth + 34;

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

std::optional<double> RayTriangle(const Ray& ray, const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 ab = b - a;
  const Vec3 ac = c - a;
  const Vec3 p = Cross(ray.direction, ac);
  const double det = orbit::Dot(ab, p);
  if (det == 0.0) return std::nullopt;
  const double inverse = 1.0 / det;
  const Vec3 s = ray.origin - a;
  const double u = orbit::Dot(s, p) * inverse;
  if (u < 0.0 || u > 1.0) return std::nullopt;
  const Vec3 q = Cross(s, ab);
  const double v = orbit::Dot(ray.direction, q) * inverse;
  if (v < 0.0 || u + v > 1.0) return std::nullopt;
  const double t = orbit::Dot(ac, q) * inverse;
  if (!(t >= 0.0)) return std::nullopt;
  return t;
}

TPickMesh::TPickMesh(std::vector<float> positions, std::vector<std::uint32_t> indices)
    : positions_(std::move(positions)), indices_(std::move(indices)), order_(TriangleCount()) {
  std::vector<BuildTriangle> triangles(TriangleCount());
  for (std::size_t i = 0; i < TriangleCount(); ++i) triangles[i] = {ExtentOf(i), static_cast<std::uint32_t>(i)};
  nodes_.reserve(TriangleCount() / 2 + 1);
  Build(0, triangles, BoxOf(triangles), 0);
  nodes_.shrink_to_fit();
  std::transform(triangles.begin(), triangles.end(), order_.begin(), [](const BuildTriangle& t) { return t.number; });
}

FloatBox TPickMesh::ExtentOf(std::size_t triangle) const {
  FloatBox extent;
  const std::uint32_t* corner = &indices_[triangle * 3];
  for (int axis = 0; axis < 3; ++axis) {
    const float a = positions_[std::size_t{corner[0]} * 3 + axis];
    const float b = positions_[std::size_t{corner[1]} * 3 + axis];
    const float c = positions_[std::size_t{corner[2]} * 3 + axis];
    extent.min[axis] = std::min({a, b, c});
    extent.max[axis] = std::max({a, b, c});
  }
  return extent;
}

Vec3 TPickMesh::Vertex(std::uint32_t index) const {
  const float* p = &positions_[std::size_t{index} * 3];
  return {p[0], p[1], p[2]};
}

std::array<Vec3, 3> TPickMesh::Triangle(std::size_t index) const {
  const std::uint32_t* corner = &indices_[index * 3];
  return {Vertex(corner[0]), Vertex(corner[1]), Vertex(corner[2])};
}

const Box& TPickMesh::Bounds() const { return nodes_.front().box; }

// Depth first, so that a node's first child follows it. From kSurfaceAreaDepth nodes split
// on at the median, which halves them.
void TPickMesh::Build(std::uint32_t first, std::span<BuildTriangle> range, const FloatBox& box, std::size_t depth) {
  const std::size_t index = nodes_.size();
  const auto count = static_cast<std::uint32_t>(range.size());
  nodes_.push_back({Box{{box.min[0], box.min[1], box.min[2]}, {box.max[0], box.max[1], box.max[2]}}, first, 0});
  Split split;
  if (depth < kSurfaceAreaDepth) {
    split = SplitBySurfaceArea(range, box);
  } else if (count > kMaxLeafTriangles) {
    split = SplitAtMedian(range, box);
  }
  if (split.firstCount == 0) {
    nodes_[index].count = count;
    return;
  }
  Build(first, range.first(split.firstCount), split.first, depth + 1);
  nodes_[index].first = static_cast<std::uint32_t>(nodes_.size());
  Build(first + split.firstCount, range.subspan(split.firstCount), split.second, depth + 1);
}

void TPickMesh::HitLeaf(const Node& leaf, const Ray& ray, std::optional<MeshHit>& best, double& limit) const {
  for (std::uint32_t i = leaf.first; i < leaf.first + leaf.count; ++i) {
    const auto [a, b, c] = Triangle(order_[i]);
    const std::optional<double> t = RayTriangle(ray, a, b, c);
    if (t && *t <= limit && (!best || *t < best->t)) {
      best = MeshHit{order_[i], *t};
      limit = *t;
    }
  }
}

std::optional<MeshHit> TPickMesh::Nearest(const Ray& ray, double limit) const {
  // Nodes still to visit, with where the ray enters their box.
  struct Pending {
    std::uint32_t node;
    double enter;
  };
  std::array<Pending, kStackDepth> stack{};
  std::size_t depth = 0;
  std::optional<MeshHit> best;
  if (const std::optional<Span> span = RayBoxSpan(ray, Bounds(), limit)) stack[depth++] = {0, span->enter};
  while (depth > 0) {
    const Pending next = stack[--depth];
    // A hit found since it was put here may lie in front of its box.
    if (next.enter > limit) continue;
    const Node& node = nodes_[next.node];
    if (node.count > 0) {
      HitLeaf(node, ray, best, limit);
      continue;
    }
    const std::uint32_t both[2] = {next.node + 1, node.first};
    std::array<Pending, 2> children{};
    std::size_t hit = 0;
    for (const std::uint32_t child : both) {
      if (const std::optional<Span> span = RayBoxSpan(ray, nodes_[child].box, limit))
        children[hit++] = {child, span->enter};
    }
    // The child entered first is walked first (it is taken off last), so that its hits narrow
    // the other's search.
    if (hit == 2 && children[0].enter < children[1].enter) std::swap(children[0], children[1]);
    for (std::size_t i = 0; i < hit; ++i) stack[depth++] = children[i];
  }
  return best;
}

}  // namespace ogl::pick
