// The model's counts and box, taken once from its meshes.
#include "Model.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace viewer {

bool EncloseFinite(const std::vector<MeshArrays>& meshes, Bounds& bounds) {
  bool empty = true;
  for (const MeshArrays& mesh : meshes) {
    for (std::size_t v = 0; v + 2 < mesh.positions.size(); v += 3) {
      const float* p = &mesh.positions[v];
      // Vertices at infinity or NaN, which some files hold, are left out of the box.
      if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
      for (int axis = 0; axis < 3; ++axis) {
        bounds.min[axis] = empty ? p[axis] : std::min(bounds.min[axis], p[axis]);
        bounds.max[axis] = empty ? p[axis] : std::max(bounds.max[axis], p[axis]);
      }
      empty = false;
    }
  }
  return !empty;
}

Model::Model(std::vector<MeshArrays> meshes) : meshes_(std::move(meshes)) {
  if (meshes_.empty()) throw LoadError("it holds no triangles, lines or points to show");
  if (!EncloseFinite(meshes_, bounds_)) throw LoadError("it holds no vertex with finite coordinates");
  for (const MeshArrays& mesh : meshes_) {
    if (mesh.primitive == Primitive::triangles) triangles_ += mesh.indices.size() / 3;
  }
}

}  // namespace viewer
