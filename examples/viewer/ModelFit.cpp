// The fit is computed in double, where the squares of any finite float are finite too.
#include "ModelFit.h"

#include <algorithm>
#include <cmath>

namespace viewer {
namespace {

constexpr double kLargestKept = 1e9;
constexpr double kSmallestRadiusKept = 1e-6;

struct Placement {
  double centre[3] = {0.0, 0.0, 0.0};
  double radius = 0.0;
  double largest = 0.0;  // the largest coordinate's magnitude
};

Placement PlacementOf(const Bounds& box) {
  Placement placement;
  double squares = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const double low = box.min[axis];
    const double high = box.max[axis];
    placement.centre[axis] = 0.5 * low + 0.5 * high;
    squares += (high - low) * (high - low);
    placement.largest = std::max({placement.largest, std::fabs(low), std::fabs(high)});
  }
  placement.radius = 0.5 * std::sqrt(squares);
  return placement;
}

void Move(std::vector<float>& positions, const Placement& placement, double scale) {
  for (std::size_t v = 0; v + 2 < positions.size(); v += 3) {
    float* p = &positions[v];
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
    for (int axis = 0; axis < 3; ++axis) {
      p[axis] = static_cast<float>((static_cast<double>(p[axis]) - placement.centre[axis]) * scale);
    }
  }
}

}  // namespace

void FitIntoRange(std::vector<MeshArrays>& meshes) {
  Bounds box;
  if (!EncloseFinite(meshes, box)) return;
  const Placement placement = PlacementOf(box);
  if (placement.largest <= kLargestKept && placement.radius >= kSmallestRadiusKept) return;
  // A single point has no size to scale; it is only moved.
  const double scale = placement.radius > 0.0 ? 1.0 / placement.radius : 1.0;
  for (MeshArrays& mesh : meshes) Move(mesh.positions, placement, scale);
}

}  // namespace viewer
