// The slab test: the ray's interval inside each pair of parallel faces, intersected.
#include "PickBox.h"

#include <algorithm>

namespace ogl::pick {
namespace {

// Narrows [enter, exit] to where the coordinate `origin + t · direction` lies within
// [low, high]; false when nothing is left.
bool ClipToSlab(double origin, double direction, double low, double high, Span& span) {
  if (direction == 0.0) return low <= origin && origin <= high;
  const double a = (low - origin) / direction;
  const double b = (high - origin) / direction;
  span.enter = std::max(span.enter, std::min(a, b));
  span.exit = std::min(span.exit, std::max(a, b));
  return span.enter <= span.exit;
}

}  // namespace

void Box::Add(const Vec3& point) {
  min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
  max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
}

void Box::Add(const Box& other) {
  if (other.Empty()) return;
  Add(other.min);
  Add(other.max);
}

std::optional<Span> RayBoxSpan(const Ray& ray, const Box& box, double limit) {
  if (box.Empty()) return std::nullopt;
  Span span{0.0, limit};
  const Vec3& o = ray.origin;
  const Vec3& d = ray.direction;
  if (!ClipToSlab(o.x, d.x, box.min.x, box.max.x, span) || !ClipToSlab(o.y, d.y, box.min.y, box.max.y, span) ||
      !ClipToSlab(o.z, d.z, box.min.z, box.max.z, span)) {
    return std::nullopt;
  }
  return span;
}

}  // namespace ogl::pick
