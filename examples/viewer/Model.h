// A 3D model read through assimp and kept as the arrays that OpenGL draws from: for each
// mesh its positions and normals where assimp holds them, and one index array of a single
// kind of primitive. Reading is the only step that allocates; drawing allocates nothing.
#pragma once

#include <assimp/Importer.hpp>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace viewer {

enum class Primitive : unsigned char { points, lines, triangles };

struct MeshArrays {
  const float* positions = nullptr;  // x, y, z per vertex
  const float* normals = nullptr;    // x, y, z per vertex, or none
  std::vector<unsigned> indices;
  Primitive primitive = Primitive::triangles;
  float color[4] = {0.8F, 0.8F, 0.8F, 1.0F};
};

struct Bounds {
  float min[3] = {0.0F, 0.0F, 0.0F};
  float max[3] = {0.0F, 0.0F, 0.0F};
};

// Why a file gave no model: assimp's own message, or that it holds nothing to draw.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The post-processing the viewer asks of assimp: the scene validated, cameras, lights and animations dropped,
// triangles, lines and points in meshes of their own, every node's transform applied,
// shared vertices joined, smooth normals made. PrepareImporter sets what the steps read.
unsigned ImportFlags();
void PrepareImporter(Assimp::Importer& importer);

class Model {
 public:
  // Reads `path`; raises LoadError.
  explicit Model(const std::string& path);
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  [[nodiscard]] const std::vector<MeshArrays>& Meshes() const { return meshes_; }
  [[nodiscard]] std::size_t Triangles() const { return triangles_; }
  [[nodiscard]] const Bounds& Box() const { return bounds_; }

 private:
  bool TakeMeshes();

  // Owns the scene whose arrays the meshes point into.
  Assimp::Importer importer_;
  std::vector<MeshArrays> meshes_;
  std::size_t triangles_ = 0;
  Bounds bounds_;
};

}  // namespace viewer
