// Joining identical vertices through an open-addressing table of vertex numbers, and normals
// from the faces around each vertex.
#include "MeshRepair.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace viewer {
namespace {

constexpr unsigned kFree = ~0U;

// The vertex's floats: its position, then its normal where the mesh has normals.
struct VertexKey {
  const float* position;
  const float* normal;
  [[nodiscard]] bool operator==(const VertexKey& other) const {
    if (std::memcmp(position, other.position, 3 * sizeof(float)) != 0) return false;
    if (normal == nullptr || other.normal == nullptr) return normal == other.normal;
    return std::memcmp(normal, other.normal, 3 * sizeof(float)) == 0;
  }
};

std::uint64_t HashOf(const VertexKey& key) {
  std::uint64_t hash = 1469598103934665603ULL;
  const auto mix = [&hash](const float* values) {
    for (int i = 0; i < 3; ++i) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &values[i], sizeof bits);
      hash = (hash ^ bits) * 1099511628211ULL;
    }
  };
  mix(key.position);
  if (key.normal != nullptr) mix(key.normal);
  return hash ^ (hash >> 29);
}

VertexKey KeyOf(const MeshArrays& mesh, std::size_t vertex) {
  return {&mesh.positions[3 * vertex], mesh.normals.empty() ? nullptr : &mesh.normals[3 * vertex]};
}

void CopyVertex(MeshArrays& mesh, std::size_t from, std::size_t to) {
  std::memmove(&mesh.positions[3 * to], &mesh.positions[3 * from], 3 * sizeof(float));
  if (!mesh.normals.empty()) std::memmove(&mesh.normals[3 * to], &mesh.normals[3 * from], 3 * sizeof(float));
}

std::size_t TableSizeFor(std::size_t vertices) {
  std::size_t size = 16;
  while (size < 2 * vertices) size *= 2;
  return size;
}

// A normal that lights its faces: of some length, finite, and on the side that the faces'
// winding makes their front, since two-sided lighting turns it round on the back.
bool Usable(const float* normal, const float* faces) {
  const float length = normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2];
  const float agreement = normal[0] * faces[0] + normal[1] * faces[1] + normal[2] * faces[2];
  return std::isfinite(length) && length > 0.0F && agreement >= 0.0F;
}

// Each face's cross product, whose length is twice its area, added to its three corners.
std::vector<float> FaceNormalSums(const MeshArrays& mesh) {
  std::vector<float> sums(mesh.positions.size(), 0.0F);
  const float* p = mesh.positions.data();
  for (std::size_t f = 0; f + 2 < mesh.indices.size(); f += 3) {
    const unsigned* corner = &mesh.indices[f];
    const float* a = p + 3 * static_cast<std::size_t>(corner[0]);
    const float* b = p + 3 * static_cast<std::size_t>(corner[1]);
    const float* c = p + 3 * static_cast<std::size_t>(corner[2]);
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    for (int k = 0; k < 3; ++k) {
      float* sum = &sums[3 * static_cast<std::size_t>(corner[k])];
      sum[0] += n[0];
      sum[1] += n[1];
      sum[2] += n[2];
    }
  }
  return sums;
}

// A sum of opposite faces, or of none, leaves a vertex facing the viewer's default.
void Normalize(float* normal) {
  const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
  if (!std::isfinite(length) || length == 0.0F) {
    normal[0] = 0.0F;
    normal[1] = 0.0F;
    normal[2] = 1.0F;
    return;
  }
  for (int i = 0; i < 3; ++i) normal[i] /= length;
}

}  // namespace

void JoinIdenticalVertices(MeshArrays& mesh) {
  const std::size_t count = mesh.positions.size() / 3;
  std::vector<unsigned> table(TableSizeFor(count), kFree);
  const std::size_t mask = table.size() - 1;
  std::vector<unsigned> renumbered(count);
  unsigned kept = 0;
  for (std::size_t v = 0; v < count; ++v) {
    // Vertex v moves down to `kept` before it is looked up, so the table only ever holds
    // vertices already in their final place.
    CopyVertex(mesh, v, kept);
    const VertexKey key = KeyOf(mesh, kept);
    std::size_t slot = HashOf(key) & mask;
    while (table[slot] != kFree && !(KeyOf(mesh, table[slot]) == key)) slot = (slot + 1) & mask;
    if (table[slot] == kFree) table[slot] = kept++;
    renumbered[v] = table[slot];
  }
  for (unsigned& index : mesh.indices) index = renumbered[index];
  mesh.positions.resize(3 * static_cast<std::size_t>(kept));
  mesh.positions.shrink_to_fit();
  if (!mesh.normals.empty()) {
    mesh.normals.resize(mesh.positions.size());
    mesh.normals.shrink_to_fit();
  }
}

void MendNormals(MeshArrays& mesh) {
  if (mesh.primitive != Primitive::triangles) return;
  std::vector<float> computed = FaceNormalSums(mesh);
  if (mesh.normals.empty()) mesh.normals.assign(computed.size(), 0.0F);
  for (std::size_t i = 0; i < computed.size(); i += 3) {
    if (Usable(&mesh.normals[i], &computed[i])) continue;
    Normalize(&computed[i]);
    std::memcpy(&mesh.normals[i], &computed[i], 3 * sizeof(float));
  }
}

}  // namespace viewer
