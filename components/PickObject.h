// An object to pick: a mesh placed in the scene by its own 4 x 4 matrix, and the nearest hit
// among many objects. The one matrix serves picking and the world bounds (for fitting the
// view), so they agree with each other and with the matrix the object is drawn with.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <span>

#include "PickMesh.h"
#include "platform/Export.h"

namespace ogl::pick {

// Column-major, as TOGLMatrix and glMultMatrixf take it.
using Matrix = std::array<float, 16>;
// The matrix that leaves an object where its mesh is.
inline constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A shared mesh and where it stands: world = Transform · object. The ray is taken into the
// object's space, so a mesh's hierarchy is built once however it is placed.
class OGLSCENE_API TPickObject {
 public:
  // `mesh` placed by `transform`.
  explicit TPickObject(std::shared_ptr<const TPickMesh> mesh, const Matrix& transform = kIdentity);

  // The mesh it places.
  [[nodiscard]] const TPickMesh& Mesh() const { return *mesh_; }
  // Its place: world = Transform · object.
  [[nodiscard]] const Matrix& Transform() const { return transform_; }
  // A matrix that flattens the object (no inverse) makes it unpickable.
  void SetTransform(const Matrix& transform);
  // The box in world coordinates around the mesh's box taken through Transform.
  [[nodiscard]] Box WorldBounds() const;
  // The nearest triangle a world ray meets, with t on the world ray (its distance for a
  // direction of unit length) in [0, limit].
  [[nodiscard]] std::optional<MeshHit> Nearest(const Ray& worldRay,
                                               double limit = std::numeric_limits<double>::infinity()) const;

 private:
  std::shared_ptr<const TPickMesh> mesh_;
  Matrix transform_;
  std::array<double, 16> inverse_{};
  bool invertible_ = false;
};

// What a pick met: which object, which of its mesh's triangles, how far along the ray, and
// the point in world coordinates.
struct OGLSCENE_API PickHit {
  // The object's number among those picked from.
  std::size_t object = 0;
  // The triangle's number in the object's mesh.
  std::size_t triangle = 0;
  // The ray's parameter at the hit.
  double distance = 0.0;
  // The hit in world coordinates.
  Vec3 point;
};

// The box in world coordinates around every object's WorldBounds (for the camera controller's
// FitToBounds); empty without any.
[[nodiscard]] OGLSCENE_API Box WorldBounds(std::span<const TPickObject> objects);

// The nearest hit of `ray` among `objects` (skipping those whose world box lies behind a
// nearer hit); nothing when it meets none.
[[nodiscard]] OGLSCENE_API std::optional<PickHit> PickNearest(std::span<const TPickObject> objects, const Ray& ray);

}  // namespace ogl::pick
