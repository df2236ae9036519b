// The model's meshes for picking: only triangles can be hit; lines and points are skipped.
#include "ModelSelection.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace viewer {

ModelSelection::ModelSelection(const Model& model) {
  const std::vector<MeshArrays>& meshes = model.Meshes();
  for (std::size_t m = 0; m < meshes.size(); ++m) {
    if (meshes[m].primitive != Primitive::triangles) continue;
    std::vector<std::uint32_t> indices(meshes[m].indices.begin(), meshes[m].indices.end());
    objects_.emplace_back(std::make_shared<const ogl::pick::TPickMesh>(meshes[m].positions, std::move(indices)));
    meshOf_.push_back(m);
  }
}

std::optional<ModelSelection::Hit> ModelSelection::MeshAt(const ogl::pick::Ray& ray) const {
  const std::optional<ogl::pick::PickHit> hit = ogl::pick::PickNearest(objects_, ray);
  if (!hit) return std::nullopt;
  return Hit{meshOf_[hit->object], objects_[hit->object].WorldBounds()};
}

std::optional<ogl::pick::Box> ModelSelection::BoxOf(std::size_t mesh) const {
  const auto found = std::find(meshOf_.begin(), meshOf_.end(), mesh);
  if (found == meshOf_.end()) return std::nullopt;
  return objects_[static_cast<std::size_t>(found - meshOf_.begin())].WorldBounds();
}

std::string CaptionFor(const std::string& fileName, const Model& model, std::optional<std::size_t> selected) {
  std::string caption = fileName + " - " + std::to_string(model.Triangles()) + " triangles";
  if (!selected) return caption;
  return caption + " - " + SelectionText(model, *selected);
}

std::string SelectionText(const Model& model, std::size_t selected) {
  const MeshArrays& mesh = model.Meshes()[selected];
  return mesh.name + ": " + std::to_string(mesh.indices.size() / 3) + " triangles";
}

}  // namespace viewer
