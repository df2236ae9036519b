// What the viewer does to a mesh after reading it, in place of assimp's own steps: vertices
// that are the same in position and normal joined into one (a few arrays of indices instead
// of assimp's spatial sort, which took gigabytes on large files), and normals computed where
// a file gives none or gives ones that light nothing (zero length or NaN, as many STL files
// hold, or pointing against their faces' winding).
#pragma once

#include "Model.h"

namespace viewer {

// Keeps the first of each set of identical vertices and points the indices at it.
void JoinIdenticalVertices(MeshArrays& mesh);

// For a triangle mesh: every vertex whose normal is missing, of zero length, not finite or
// turned away from the front of its faces gets the area-weighted mean of its faces'
// normals. Lines and points are left as they are.
void MendNormals(MeshArrays& mesh);

}  // namespace viewer
