// Where the picking hierarchy splits a node: the binned surface-area heuristic over the
// triangles' boxes, and the median split it falls back to where the heuristic finds no split.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>

namespace ogl::pick {

// A box while the hierarchy is built: floats, as the mesh's positions are, so that the boxes
// of triangles and of nodes are exact. Empty until something is added.
struct FloatBox {
  std::array<float, 3> min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::infinity()};
  std::array<float, 3> max{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};

  // Inline: a build adds boxes a few hundred million times.
  void Add(const FloatBox& other) {
    for (int axis = 0; axis < 3; ++axis) {
      min[axis] = other.min[axis] < min[axis] ? other.min[axis] : min[axis];
      max[axis] = other.max[axis] > max[axis] ? other.max[axis] : max[axis];
    }
  }
  // Twice the centre along `axis`: splits compare centres only with each other.
  [[nodiscard]] float Centre(int axis) const { return min[axis] + max[axis]; }
};

// A triangle while the hierarchy is built: its box and its number in the mesh. The splits
// reorder these themselves, not numbers into them, so that each pass reads memory in order.
struct BuildTriangle {
  FloatBox box;
  std::uint32_t number = 0;
};

// A node split in two: how many of its triangles go first, and the boxes of either side.
// No triangle goes first when the node stays a leaf.
struct Split {
  std::uint32_t firstCount = 0;
  FloatBox first;
  FloatBox second;
};

// A node of more triangles than this is always split.
inline constexpr std::uint32_t kMaxLeafTriangles = 8;

// The box around `triangles`.
FloatBox BoxOf(std::span<const BuildTriangle> triangles);

// Orders `triangles`, whose box is `node`, so that one side of the cheapest split by the
// surface-area heuristic comes first: the triangles' centres in bins across the node's box
// along its longest axis, each boundary between bins costed as the areas of the two sides'
// boxes times their triangles. No split when the triangles cost less in one leaf, which only
// a node of at most kMaxLeafTriangles may be; a larger node whose centres all fall in one bin
// is split at the median.
Split SplitBySurfaceArea(std::span<BuildTriangle> triangles, const FloatBox& node);

// Orders `triangles`, whose box is `node`, so that the first half has the smaller centres
// along the node's longest axis.
Split SplitAtMedian(std::span<BuildTriangle> triangles, const FloatBox& node);

}  // namespace ogl::pick
