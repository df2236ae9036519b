// What a click in the viewer selects: the model's triangle meshes as pick objects, and the mesh
// that a ray from the view meets first, with the box its outline is drawn around.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Model.h"
#include "PickObject.h"

namespace viewer {

// The meshes placed by the matrix they are drawn with: the identity, since the import applies
// each node's transform to its vertices. Built once.
class ModelSelection {
 public:
  explicit ModelSelection(const Model& model);

  // A mesh that a ray met: its number in model.Meshes() and its box in world coordinates.
  struct Hit {
    std::size_t mesh = 0;
    ogl::pick::Box box;
  };
  // The mesh `ray` meets first; nothing when it meets none.
  [[nodiscard]] std::optional<Hit> MeshAt(const ogl::pick::Ray& ray) const;
  // The box of mesh number `mesh` in world coordinates; nothing for a mesh of lines or points.
  [[nodiscard]] std::optional<ogl::pick::Box> BoxOf(std::size_t mesh) const;

 private:
  std::vector<ogl::pick::TPickObject> objects_;
  std::vector<std::size_t> meshOf_;  // for each object, its mesh's number
};

// The selected mesh's name and triangles ("Crate: 12 triangles").
[[nodiscard]] std::string SelectionText(const Model& model, std::size_t selected);
// The window's caption: the file and its triangles, then the selected mesh's name and triangles.
[[nodiscard]] std::string CaptionFor(const std::string& fileName, const Model& model,
                                     std::optional<std::size_t> selected);

}  // namespace viewer
