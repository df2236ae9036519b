// A ray in the scene for picking: where it starts and where it goes, in double precision.
#pragma once

#include "OrbitPose.h"
#include "platform/Export.h"

namespace ogl::pick {

// Points and directions share the orbit geometry's vector.
using Vec3 = orbit::Vec3;

// The points origin + t · direction for t >= 0. A ray that a view gives is in world
// coordinates, starts on the camera's near plane and has a direction of unit length, so t is
// the distance from the origin.
struct OGLSCENE_API Ray {
  // Where the ray starts.
  Vec3 origin;
  // Where it goes.
  Vec3 direction;
};

// The point at parameter `t`.
[[nodiscard]] inline Vec3 PointAt(const Ray& ray, double t) { return ray.origin + ray.direction * t; }

}  // namespace ogl::pick
