// Each assimp mesh's faces become one index array that a single glDrawElements call draws;
// its positions and normals are copied, so that the scene can go before the viewer's repairs.
#include "ModelImport.h"

#include <assimp/config.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <string>
#include <utility>

#include "MeshRepair.h"
#include "ModelFit.h"

namespace viewer {
namespace {

static_assert(sizeof(aiVector3D) == 3 * sizeof(float), "the viewer copies assimp's vectors as float arrays");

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

// Whether a face covers no pixel however it is turned: a line of no length, a triangle of
// no area (corners that coincide or lie on one line). Points always show.
bool Degenerate(const aiVector3D* vertices, const unsigned* corners, unsigned count) {
  if (count == 1) return false;
  const aiVector3D edge = vertices[corners[1]] - vertices[corners[0]];
  if (count == 2) return edge.SquareLength() == 0.0F;
  return (edge ^ (vertices[corners[2]] - vertices[corners[0]])).SquareLength() == 0.0F;
}

// The faces with exactly the mesh's number of corners that show: after SortByPType a mesh
// holds one kind only, and a face of another size is left out, as is a degenerate one.
std::vector<unsigned> IndicesOf(const aiMesh& mesh, unsigned corners) {
  std::vector<unsigned> indices;
  indices.reserve(static_cast<std::size_t>(mesh.mNumFaces) * corners);
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices != corners || Degenerate(mesh.mVertices, face.mIndices, corners)) continue;
    indices.insert(indices.end(), face.mIndices, face.mIndices + corners);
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

std::vector<float> FloatsOf(const aiVector3D* vectors, unsigned count) {
  if (vectors == nullptr) return {};
  const float* first = &vectors[0].x;
  return {first, first + 3 * static_cast<std::size_t>(count)};
}

// Transforms applied, a mesh keeps the name its file gave it; one without is named by its place.
std::string NameOf(const aiMesh& mesh, unsigned index) {
  if (mesh.mName.length > 0) return mesh.mName.C_Str();
  return "mesh " + std::to_string(index + 1);
}

std::vector<MeshArrays> CopyMeshes(const aiScene& scene) {
  std::vector<MeshArrays> meshes;
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    const aiMesh& mesh = *scene.mMeshes[m];
    MeshArrays arrays;
    arrays.primitive = PrimitiveOf(mesh);
    arrays.indices = IndicesOf(mesh, CornersOf(arrays.primitive));
    if (arrays.indices.empty()) continue;
    arrays.positions = FloatsOf(mesh.mVertices, mesh.mNumVertices);
    arrays.normals = FloatsOf(mesh.mNormals, mesh.mNumVertices);
    TakeColor(scene, mesh, arrays.color);
    arrays.name = NameOf(mesh, m);
    meshes.push_back(std::move(arrays));
  }
  return meshes;
}

}  // namespace

void PrepareImporter(Assimp::Importer& importer) {
  // Cameras and lights go before the transforms are applied: assimp's step for that fails an
  // assertion on a camera whose node it cannot find.
  importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS,
                              aiComponent_CAMERAS | aiComponent_LIGHTS | aiComponent_ANIMATIONS);
}

unsigned ImportFlags() {
  // Validation first: a scene that a loader left broken is refused with assimp's reason
  // instead of crashing a later step.
  return aiProcess_ValidateDataStructure | aiProcess_RemoveComponent | aiProcess_Triangulate | aiProcess_SortByPType |
         aiProcess_PreTransformVertices;
}

Model ImportModel(const std::string& path) {
  std::vector<MeshArrays> meshes;
  {
    Assimp::Importer importer;
    PrepareImporter(importer);
    const aiScene* scene = importer.ReadFile(path, ImportFlags());
    if (scene == nullptr) throw LoadError(importer.GetErrorString());
    meshes = CopyMeshes(*scene);
  }
  // Fitted first: the faces' normals of a model near 1e30 overflow.
  FitIntoRange(meshes);
  for (MeshArrays& mesh : meshes) {
    JoinIdenticalVertices(mesh);
    MendNormals(mesh);
  }
  return Model(std::move(meshes));
}

}  // namespace viewer
