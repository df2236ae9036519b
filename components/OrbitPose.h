// The camera controller's geometry, in double precision: an orbit about a target, the eye's
// axes in world coordinates as the view's ApplyCamera turns them, the ray through a pixel,
// and the exponential approach of damping. OGLCameraController.h keeps its poses in these
// terms.
#pragma once

#include "platform/Export.h"

namespace ogl::orbit {

// A point or a direction in world coordinates.
struct OGLSCENE_API Vec3 {
  // The coordinates along the world's axes; +Y is up.
  // @{
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  // @}

  // Sum and difference, scaling by `s`, and exact equality, component by component.
  // @{
  friend Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(const Vec3&, const Vec3&) = default;
  // @}
};

// The dot product, and the Euclidean length.
// @{
[[nodiscard]] OGLSCENE_API double Dot(const Vec3& a, const Vec3& b);
[[nodiscard]] OGLSCENE_API double Length(const Vec3& a);
// @}

// The world directions of the eye's +X (right), +Y (up) and -Z (forward) for a camera
// rotation in degrees, which the view applies as Rz(z) · Rx(x) · Ry(y) to world directions.
struct OGLSCENE_API EyeAxes {
  Vec3 right;    // the eye's +X, unit length
  Vec3 up;       // the eye's +Y, unit length
  Vec3 forward;  // the eye's -Z, where it looks, unit length
};
// The eye's axes for the camera's rotation Y (`yaw`), X (`pitch`) and Z (`roll`), in degrees.
[[nodiscard]] OGLSCENE_API EyeAxes AxesOf(double yaw, double pitch, double roll);

// Where the camera stands and looks: `distance` in front of the eye lies `target`. Yaw is
// the camera's rotation Y, pitch its rotation X, both in degrees.
struct OGLSCENE_API Pose {
  Vec3 target;                                                 // the point looked at
  double distance = 1.0;                                       // from the eye to the target
  double yaw = 0.0;                                            // positive turns the view to the right
  double pitch = 0.0;                                          // positive looks down
  friend bool operator==(const Pose&, const Pose&) = default;  // field for field, exactly
};

// Where the eye stands: `distance` back from the target along the line of sight. The roll
// turns the picture about that line, so it plays no part.
[[nodiscard]] OGLSCENE_API Vec3 EyePosition(const Pose& pose);
// The pose that looks from `eye` at `target`; `yawOnPole` serves where straight up or down
// leaves the yaw open, and a zero distance keeps `yawOnPole` and `pitchWhenOnTarget`.
[[nodiscard]] OGLSCENE_API Pose PoseLookingAt(const Vec3& eye, const Vec3& target, double yawOnPole,
                                              double pitchWhenOnTarget);

// The lens and the picture: the vertical field of view in degrees and the client size.
struct OGLSCENE_API Lens {
  double viewAngle = 45.0;  // as TOGLCamera::ViewAngle
  // The client size in pixels, at least 1.
  // @{
  int width = 1;
  int height = 1;
  // @}
  // Width over height.
  [[nodiscard]] double Aspect() const;
  // Half the height of the picture at depth 1.
  [[nodiscard]] double HalfHeightAtUnitDepth() const;
};

// The world direction through client point (x, y) in pixels, from the client area's top-left
// corner, y downwards, scaled so that its component along `axes.forward` is 1.
[[nodiscard]] OGLSCENE_API Vec3 RayThroughPoint(const EyeAxes& axes, const Lens& lens, double x, double y);
// The same through the centre of client pixel (x, y).
[[nodiscard]] OGLSCENE_API Vec3 RayThroughPixel(const EyeAxes& axes, const Lens& lens, int x, int y);

// Moves the eye along `ray` (as RayThroughPixel gives it) so that the distance becomes
// `distance`: every point on the ray stays under its pixel.
[[nodiscard]] OGLSCENE_API Pose DollyAlong(const Pose& pose, const Vec3& ray, double distance);

// `turned` (the angles of `from` changed) with its target moved so that the camera turns
// about `pivot` instead: the pivot keeps its place in the picture.
[[nodiscard]] OGLSCENE_API Pose TurnAbout(const Pose& from, const Pose& turned, const Vec3& pivot);

// Moves `current` towards `goal` by `fraction` (0 to 1): linearly in target and angles,
// geometrically in distance.
[[nodiscard]] OGLSCENE_API Pose Approach(const Pose& current, const Pose& goal, double fraction);
// Whether the rest of the way is too small to see.
[[nodiscard]] OGLSCENE_API bool CloseEnough(const Pose& current, const Pose& goal);

}  // namespace ogl::orbit
