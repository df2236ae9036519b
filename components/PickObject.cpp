// Objects to pick: the world ray taken into each object's space by the inverse of its
// matrix, left unnormalised there so that t means the same in both spaces.
#include "PickObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

namespace ogl::pick {
namespace {

glm::dmat4 ToGlm(const Matrix& m) { return glm::dmat4(glm::make_mat4(m.data())); }

Vec3 Apply(const glm::dmat4& m, const Vec3& v, double w) {
  const glm::dvec4 out = m * glm::dvec4(v.x, v.y, v.z, w);
  return {out.x, out.y, out.z};
}

}  // namespace

TPickObject::TPickObject(std::shared_ptr<const TPickMesh> mesh, const Matrix& transform) : mesh_(std::move(mesh)) {
  SetTransform(transform);
}

void TPickObject::SetTransform(const Matrix& transform) {
  transform_ = transform;
  const glm::dmat4 m = ToGlm(transform);
  invertible_ = glm::determinant(m) != 0.0;
  if (!invertible_) return;
  const glm::dmat4 inverse = glm::inverse(m);
  std::copy(glm::value_ptr(inverse), glm::value_ptr(inverse) + 16, inverse_.begin());
}

Box TPickObject::WorldBounds() const {
  const Box& local = mesh_->Bounds();
  Box world;
  if (local.Empty()) return world;
  const glm::dmat4 m = ToGlm(transform_);
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p{(corner & 1) != 0 ? local.max.x : local.min.x, (corner & 2) != 0 ? local.max.y : local.min.y,
                 (corner & 4) != 0 ? local.max.z : local.min.z};
    world.Add(Apply(m, p, 1.0));
  }
  return world;
}

std::optional<MeshHit> TPickObject::Nearest(const Ray& worldRay, double limit) const {
  if (!invertible_) return std::nullopt;
  const glm::dmat4 inverse = glm::make_mat4(inverse_.data());
  return mesh_->Nearest({Apply(inverse, worldRay.origin, 1.0), Apply(inverse, worldRay.direction, 0.0)}, limit);
}

Box WorldBounds(std::span<const TPickObject> objects) {
  Box box;
  for (const TPickObject& object : objects) box.Add(object.WorldBounds());
  return box;
}

std::optional<PickHit> PickNearest(std::span<const TPickObject> objects, const Ray& ray) {
  std::optional<PickHit> best;
  double limit = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!RayBoxSpan(ray, objects[i].WorldBounds(), limit)) continue;
    if (const std::optional<MeshHit> hit = objects[i].Nearest(ray, limit); hit && hit->t < limit) {
      limit = hit->t;
      best = PickHit{i, hit->triangle, hit->t, PointAt(ray, hit->t)};
    }
  }
  return best;
}

}  // namespace ogl::pick
