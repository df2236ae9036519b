// The selection outline's lines: the twelve edges of an object's bounding box, taken into world
// coordinates through the object's own matrix, so that the outline turns and scales with it.
#pragma once

#include <array>

#include "PickObject.h"
#include "platform/Export.h"

namespace ogl::outline {

// The edges as pairs of world points: the four along X, then along Y, then along Z.
using BoxEdges = std::array<pick::Vec3, 24>;

// The edges of `box` (in the object's coordinates) placed by `transform` (column-major,
// world = transform · object).
[[nodiscard]] OGLSCENE_API BoxEdges EdgesOf(const pick::Box& box, const pick::Matrix& transform);

}  // namespace ogl::outline
