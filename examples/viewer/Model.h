// A 3D model as the arrays that OpenGL draws from, owned by the viewer: for each mesh its
// positions, its normals (computed where the file has none that can be used), one index
// array of a single kind of primitive and its name. Reading is the only step that allocates; drawing
// allocates nothing.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace viewer {

enum class Primitive : unsigned char { points, lines, triangles };

struct MeshArrays {
  std::vector<float> positions;  // x, y, z per vertex
  std::vector<float> normals;    // x, y, z per vertex, or empty (lines and points without them)
  std::vector<unsigned> indices;
  Primitive primitive = Primitive::triangles;
  float color[4] = {0.8F, 0.8F, 0.8F, 1.0F};
  std::string name;  // the file's name for the mesh, as a selection shows it
};

struct Bounds {
  float min[3] = {0.0F, 0.0F, 0.0F};
  float max[3] = {0.0F, 0.0F, 0.0F};
};

// Why a file gave no model: assimp's own message, a limit of the import, or that it holds
// nothing to draw.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Model {
 public:
  // Takes meshes that each hold at least one face; raises LoadError when there are none or
  // no vertex lies at a finite place.
  explicit Model(std::vector<MeshArrays> meshes);

  [[nodiscard]] const std::vector<MeshArrays>& Meshes() const { return meshes_; }
  [[nodiscard]] std::size_t Triangles() const { return triangles_; }
  [[nodiscard]] const Bounds& Box() const { return bounds_; }

 private:
  std::vector<MeshArrays> meshes_;
  std::size_t triangles_ = 0;
  Bounds bounds_;
};

// The box of the vertices at finite places; false when there is none.
bool EncloseFinite(const std::vector<MeshArrays>& meshes, Bounds& bounds);

}  // namespace viewer
