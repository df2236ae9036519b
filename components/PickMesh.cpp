// The triangle test (Möller and Trumbore's, in double precision), the median-split hierarchy
// and its nearest-first walk.
#include "PickMesh.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace ogl::pick {
namespace {

// A leaf holds at most this many triangles: few enough that testing them costs about as much
// as descending one level further.
constexpr std::uint32_t kLeafSize = 4;
// Deeper than a median split of 2^32 triangles can go.
constexpr std::size_t kStackDepth = 64;

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Along(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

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
  std::iota(order_.begin(), order_.end(), 0U);
  centres_.reserve(TriangleCount());
  for (std::size_t i = 0; i < TriangleCount(); ++i) {
    const auto [a, b, c] = Triangle(i);
    centres_.push_back((a + b + c) * (1.0 / 3.0));
  }
  nodes_.reserve(2 * (TriangleCount() / kLeafSize + 1));
  Build(0, static_cast<std::uint32_t>(TriangleCount()));
  centres_ = {};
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

Box TPickMesh::BoundsOf(std::uint32_t first, std::uint32_t count) const {
  Box box;
  for (std::uint32_t i = first; i < first + count; ++i) {
    for (const Vec3& corner : Triangle(order_[i])) box.Add(corner);
  }
  return box;
}

// Depth first, so that a node's first child follows it; a node's box is its children's
// together, so that each triangle's corners are read once.
Box TPickMesh::Build(std::uint32_t first, std::uint32_t count) {
  const std::size_t index = nodes_.size();
  nodes_.push_back({Box{}, first, count});
  if (count <= kLeafSize) {
    nodes_[index].box = BoundsOf(first, count);
    return nodes_[index].box;
  }
  const std::uint32_t half = SplitAtMedian(first, count);
  Box box = Build(first, half);
  const auto second = static_cast<std::uint32_t>(nodes_.size());
  box.Add(Build(first + half, count - half));
  nodes_[index] = {box, second, 0};
  return box;
}

// Orders the range so that its first half has the smaller centres along the axis where the
// centres spread widest; returns the size of that half.
std::uint32_t TPickMesh::SplitAtMedian(std::uint32_t first, std::uint32_t count) {
  Box spread;
  for (std::uint32_t i = first; i < first + count; ++i) spread.Add(centres_[order_[i]]);
  const Vec3 size = spread.max - spread.min;
  const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
  const std::uint32_t half = count / 2;
  const auto begin = order_.begin() + first;
  std::nth_element(begin, begin + half, begin + count, [this, axis](std::uint32_t a, std::uint32_t b) {
    return Along(centres_[a], axis) < Along(centres_[b], axis);
  });
  return half;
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
