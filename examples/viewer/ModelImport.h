// Reading a model file through assimp, in the calling process: the scene's meshes copied
// into the viewer's own arrays, assimp's scene freed, then the viewer's own repairs.
#pragma once

#include <assimp/Importer.hpp>
#include <string>

#include "Model.h"

namespace viewer {

// The post-processing the viewer asks of assimp: the scene validated, cameras, lights and
// animations dropped, triangles, lines and points in meshes of their own, every node's
// transform applied. PrepareImporter sets what the steps read. Joining vertices and normals
// are the viewer's own (MeshRepair.h).
unsigned ImportFlags();
void PrepareImporter(Assimp::Importer& importer);

// Raises LoadError with assimp's reason or the viewer's.
Model ImportModel(const std::string& path);

}  // namespace viewer
