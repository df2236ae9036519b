// Models far from the origin or far from unit size, moved and scaled so that the camera's
// single-precision arithmetic can frame them (a box near 1e30 squares to infinity).
#pragma once

#include <vector>

#include "Model.h"

namespace viewer {

// Centres the finite vertices on the origin with a bounding radius of 1 when a coordinate
// lies beyond 1e9 or the radius is under 1e-6; any other model keeps its coordinates.
void FitIntoRange(std::vector<MeshArrays>& meshes);

}  // namespace viewer
