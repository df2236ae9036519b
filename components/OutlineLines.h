// The selection outline's lines: the twelve edges of an object's bounding box, or the triangles
// whose edges draw its silhouette, taken into world coordinates through the object's own
// matrix, so that the outline turns and scales with it; and the settings a silhouette is drawn
// with in both profiles.
#pragma once

#include <array>
#include <vector>

#include "PickObject.h"
#include "platform/Export.h"

namespace ogl::outline {

// The edges as pairs of world points: the four along X, then along Y, then along Z.
using BoxEdges = std::array<pick::Vec3, 24>;

// The edges of `box` (in the object's coordinates) placed by `transform` (column-major,
// world = transform · object).
[[nodiscard]] OGLSCENE_API BoxEdges EdgesOf(const pick::Box& box, const pick::Matrix& transform);

// Sets what a silhouette's lines `lineWidth` wide are drawn with, in either profile: polygons as
// lines, the depth test on (less or equal) without writing depth, no culling, no blending, and
// the lines pushed behind their surface. A line's inner half reaches half its width into the
// surface, where the depth grows by up to the surface's slope for each pixel; a polygon offset
// factor of twice the width hides it there (half as much showed the edges between faces in
// places), and what lies just behind the object hides the band outside no more than that.
void SetSilhouetteState(float lineWidth);

// The corners of each of `mesh`'s triangles, three a triangle, placed by `transform`.
[[nodiscard]] OGLSCENE_API std::vector<pick::Vec3> TrianglesOf(const pick::TPickMesh& mesh,
                                                               const pick::Matrix& transform);

}  // namespace ogl::outline
