// Reading a model through assimp: the scene stays with the importer, and each mesh's faces
// become one index array that a single glDrawElements call draws.
#include "Model.h"

#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>

namespace viewer {
namespace {

static_assert(sizeof(aiVector3D) == 3 * sizeof(float), "the viewer draws assimp's vectors as float arrays");

Primitive PrimitiveOf(const aiMesh& mesh) {
  if ((mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) != 0) return Primitive::triangles;
  if ((mesh.mPrimitiveTypes & aiPrimitiveType_LINE) != 0) return Primitive::lines;
  return Primitive::points;
}

unsigned CornersOf(Primitive primitive) {
  switch (primitive) {
    case Primitive::triangles:
      return 3;
    case Primitive::lines:
      return 2;
    case Primitive::points:
      return 1;
  }
  return 0;
}

// The faces with exactly the mesh's number of corners: after SortByPType a mesh holds one
// kind only, and a degenerate face of another size is left out.
std::vector<unsigned> IndicesOf(const aiMesh& mesh, unsigned corners) {
  std::vector<unsigned> indices;
  indices.reserve(static_cast<std::size_t>(mesh.mNumFaces) * corners);
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices == corners) indices.insert(indices.end(), face.mIndices, face.mIndices + corners);
  }
  return indices;
}

void TakeColor(const aiScene& scene, const aiMesh& mesh, float (&color)[4]) {
  if (mesh.mMaterialIndex >= scene.mNumMaterials) return;
  aiColor4D diffuse;
  if (scene.mMaterials[mesh.mMaterialIndex]->Get(AI_MATKEY_COLOR_DIFFUSE, diffuse) != aiReturn_SUCCESS) return;
  color[0] = diffuse.r;
  color[1] = diffuse.g;
  color[2] = diffuse.b;
  color[3] = 1.0F;
}

void Enclose(Bounds& bounds, const aiMesh& mesh, bool first) {
  for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
    const float p[3] = {mesh.mVertices[v].x, mesh.mVertices[v].y, mesh.mVertices[v].z};
    for (int axis = 0; axis < 3; ++axis) {
      bounds.min[axis] = first && v == 0 ? p[axis] : std::min(bounds.min[axis], p[axis]);
      bounds.max[axis] = first && v == 0 ? p[axis] : std::max(bounds.max[axis], p[axis]);
    }
  }
}

}  // namespace

unsigned ImportFlags() {
  return aiProcess_Triangulate | aiProcess_SortByPType | aiProcess_PreTransformVertices |
         aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals;
}

Model::Model(const std::string& path) {
  if (importer_.ReadFile(path, ImportFlags()) == nullptr) throw LoadError(importer_.GetErrorString());
  TakeMeshes();
  if (meshes_.empty()) throw LoadError("it holds no triangles, lines or points to show");
}

void Model::TakeMeshes() {
  const aiScene& scene = *importer_.GetScene();
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    const aiMesh& mesh = *scene.mMeshes[m];
    MeshArrays arrays;
    arrays.primitive = PrimitiveOf(mesh);
    arrays.indices = IndicesOf(mesh, CornersOf(arrays.primitive));
    if (arrays.indices.empty()) continue;
    arrays.positions = &mesh.mVertices[0].x;
    if (mesh.mNormals != nullptr) arrays.normals = &mesh.mNormals[0].x;
    TakeColor(scene, mesh, arrays.color);
    Enclose(bounds_, mesh, meshes_.empty());
    if (arrays.primitive == Primitive::triangles) triangles_ += arrays.indices.size() / 3;
    meshes_.push_back(std::move(arrays));
  }
}

}  // namespace viewer
