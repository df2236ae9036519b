// The hierarchy's splits: the triangles' centres sorted into bins along the longest axis of
// the node's box, the cost of each boundary between bins as the areas of the two sides' boxes
// times their triangles, the cheapest taken; the median where no boundary has triangles on
// both sides. One axis and the node's own box rather than three axes and the centres' box: a
// fraction of the work, for hierarchies that pick almost as fast.
#include "PickSplit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace ogl::pick {
namespace {

// Enough bins that the cheapest boundary is close to the best of all, few enough that a
// million triangles bin quickly.
constexpr int kBins = 12;
// What visiting a node costs, in tests of one triangle.
constexpr float kTraversalCost = 1.0F;

// Half the surface area: the heuristic compares areas only with each other.
float HalfArea(const FloatBox& box) {
  if (box.min[0] > box.max[0]) return 0.0F;
  const float x = box.max[0] - box.min[0];
  const float y = box.max[1] - box.min[1];
  const float z = box.max[2] - box.min[2];
  return x * y + y * z + z * x;
}

int LongestAxis(const FloatBox& box) {
  const std::array<float, 3> size = {box.max[0] - box.min[0], box.max[1] - box.min[1], box.max[2] - box.min[2]};
  return static_cast<int>(std::max_element(size.begin(), size.end()) - size.begin());
}

// The bins of one axis: where a centre falls, as the partition finds it again.
struct Binning {
  int axis = 0;
  float low = 0.0F;
  float scale = 0.0F;  // bins per unit of (doubled) centre

  [[nodiscard]] int BinOf(const FloatBox& box) const {
    return std::clamp(static_cast<int>((box.Centre(axis) - low) * scale), 0, kBins - 1);
  }
};

struct Bin {
  FloatBox box;
  std::uint32_t count = 0;
};

// The cheapest boundary with triangles on both sides: the last bin before it (-1 for none),
// and its cost.
struct Choice {
  int lastFirstBin = -1;
  float cost = std::numeric_limits<float>::infinity();
};

Choice Cheapest(const std::array<Bin, kBins>& bins) {
  std::array<float, kBins> secondCost{};
  std::array<std::uint32_t, kBins> secondCount{};
  FloatBox second;
  std::uint32_t counted = 0;
  for (int i = kBins - 1; i > 0; --i) {
    second.Add(bins[i].box);
    counted += bins[i].count;
    secondCount[i] = counted;
    secondCost[i] = HalfArea(second) * static_cast<float>(counted);
  }
  Choice best;
  FloatBox first;
  std::uint32_t firstCount = 0;
  for (int i = 0; i + 1 < kBins; ++i) {
    first.Add(bins[i].box);
    firstCount += bins[i].count;
    if (firstCount == 0 || secondCount[i + 1] == 0) continue;
    const float cost = HalfArea(first) * static_cast<float>(firstCount) + secondCost[i + 1];
    if (cost < best.cost) best = {i, cost};
  }
  return best;
}

// The boxes of each side of the boundary after bin `last`.
Split SidesOf(const std::array<Bin, kBins>& bins, int last) {
  Split split;
  for (int i = 0; i < kBins; ++i) {
    (i <= last ? split.first : split.second).Add(bins[i].box);
    if (i <= last) split.firstCount += bins[i].count;
  }
  return split;
}

// The bins across the node's box; none where its longest side is too short to divide.
std::optional<Binning> BinningOf(const FloatBox& node) {
  const int axis = LongestAxis(node);
  const float low = 2.0F * node.min[axis];
  const float spread = 2.0F * node.max[axis] - low;
  const float scale = static_cast<float>(kBins) / spread;
  if (!(spread > 0.0F) || !std::isfinite(scale)) return std::nullopt;
  return Binning{axis, low, scale};
}

}  // namespace

FloatBox BoxOf(std::span<const BuildTriangle> triangles) {
  FloatBox box;
  for (const BuildTriangle& t : triangles) box.Add(t.box);
  return box;
}

Split SplitBySurfaceArea(std::span<BuildTriangle> triangles, const FloatBox& node) {
  const auto count = static_cast<std::uint32_t>(triangles.size());
  const std::optional<Binning> binning = BinningOf(node);
  std::array<Bin, kBins> bins{};
  Choice best;
  if (binning) {
    for (const BuildTriangle& t : triangles) {
      Bin& bin = bins[binning->BinOf(t.box)];
      bin.box.Add(t.box);
      ++bin.count;
    }
    best = Cheapest(bins);
  }
  const float area = HalfArea(node);
  const bool leafCheaper = static_cast<float>(count) * area <= kTraversalCost * area + best.cost;
  if (count <= kMaxLeafTriangles && (best.lastFirstBin < 0 || leafCheaper)) return {};
  if (best.lastFirstBin < 0) return SplitAtMedian(triangles, node);
  std::partition(triangles.begin(), triangles.end(),
                 [&](const BuildTriangle& t) { return binning->BinOf(t.box) <= best.lastFirstBin; });
  return SidesOf(bins, best.lastFirstBin);
}

Split SplitAtMedian(std::span<BuildTriangle> triangles, const FloatBox& node) {
  const int axis = LongestAxis(node);
  const std::size_t half = triangles.size() / 2;
  std::nth_element(
      triangles.begin(), triangles.begin() + static_cast<std::ptrdiff_t>(half), triangles.end(),
      [axis](const BuildTriangle& a, const BuildTriangle& b) { return a.box.Centre(axis) < b.box.Centre(axis); });
  return {static_cast<std::uint32_t>(half), BoxOf(triangles.first(half)), BoxOf(triangles.subspan(half))};
}

}  // namespace ogl::pick
