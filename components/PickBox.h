// An axis-aligned box for picking and bounds, and where a ray passes through one (the slab
// test).
#pragma once

#include <limits>
#include <optional>

#include "PickRay.h"
#include "platform/Export.h"

namespace ogl::pick {

// The closed box from `min` to `max`; empty (every ray misses it) until a point is added.
struct OGLSCENE_API Box {
  // The smallest corner.
  Vec3 min{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
           std::numeric_limits<double>::infinity()};
  // The largest corner.
  Vec3 max{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity()};

  // Grows the box to hold `point`, or all of `other`.
  // @{
  void Add(const Vec3& point);
  void Add(const Box& other);
  // @}
  // Whether no point was added.
  [[nodiscard]] bool Empty() const { return min.x > max.x; }
  // The middle of the box.
  [[nodiscard]] Vec3 Centre() const { return (min + max) * 0.5; }
};

// The parameters of a ray where it enters and leaves a box, enter <= exit.
struct OGLSCENE_API Span {
  // Where the ray comes into the box.
  double enter = 0.0;
  // Where it goes out.
  double exit = 0.0;
};

// The part of the ray with 0 <= t <= `limit` inside the box, its faces included: from a point
// inside, `enter` is 0; a ray that runs along a face touches it. Nothing when the ray misses.
// The direction need not have unit length; a zero direction meets the box only from inside.
[[nodiscard]] OGLSCENE_API std::optional<Span> RayBoxSpan(const Ray& ray, const Box& box,
                                                          double limit = std::numeric_limits<double>::infinity());

}  // namespace ogl::pick
