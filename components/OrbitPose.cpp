// The orbit geometry: the turns of the view's ApplyCamera undone for the eye's axes, poses,
// rays through pixels and the damping approach.
#include "OrbitPose.h"

#include <cmath>
#include <numbers>

namespace ogl::orbit {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// The rest of a glide below which it ends: far under what a single-precision camera shows.
constexpr double kAngleEpsilon = 1e-5;     // degrees
constexpr double kRelativeEpsilon = 1e-7;  // of the distance

// glRotatef's turns (counter-clockwise looking down the axis towards the origin).
Vec3 TurnX(const Vec3& v, double degrees) {
  const double c = std::cos(degrees * kRadiansPerDegree);
  const double s = std::sin(degrees * kRadiansPerDegree);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

Vec3 TurnY(const Vec3& v, double degrees) {
  const double c = std::cos(degrees * kRadiansPerDegree);
  const double s = std::sin(degrees * kRadiansPerDegree);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

Vec3 TurnZ(const Vec3& v, double degrees) {
  const double c = std::cos(degrees * kRadiansPerDegree);
  const double s = std::sin(degrees * kRadiansPerDegree);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An eye direction in world coordinates: the inverse of Rz · Rx · Ry.
Vec3 ToWorld(const Vec3& eye, double yaw, double pitch, double roll) {
  return TurnY(TurnX(TurnZ(eye, -roll), -pitch), -yaw);
}

}  // namespace

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }

EyeAxes AxesOf(double yaw, double pitch, double roll) {
  return {ToWorld({1.0, 0.0, 0.0}, yaw, pitch, roll), ToWorld({0.0, 1.0, 0.0}, yaw, pitch, roll),
          ToWorld({0.0, 0.0, -1.0}, yaw, pitch, roll)};
}

Vec3 EyePosition(const Pose& pose) { return pose.target - AxesOf(pose.yaw, pose.pitch, 0.0).forward * pose.distance; }

Pose PoseLookingAt(const Vec3& eye, const Vec3& target, double yawOnPole, double pitchWhenOnTarget) {
  const Vec3 towards = target - eye;
  const double distance = Length(towards);
  if (distance == 0.0) return {target, 0.0, yawOnPole, pitchWhenOnTarget};
  const double level = std::hypot(towards.x, towards.z);
  const double pitch = std::atan2(-towards.y, level) * kDegreesPerRadian;
  const double yaw = level == 0.0 ? yawOnPole : std::atan2(towards.x, -towards.z) * kDegreesPerRadian;
  return {target, distance, yaw, pitch};
}

double Lens::Aspect() const { return static_cast<double>(width) / static_cast<double>(height); }

double Lens::HalfHeightAtUnitDepth() const { return std::tan(viewAngle * 0.5 * kRadiansPerDegree); }

Vec3 RayThroughPoint(const EyeAxes& axes, const Lens& lens, double x, double y) {
  // Normalised device coordinates of the point; OpenGL's rows run upwards.
  const double ndcX = 2.0 * x / lens.width - 1.0;
  const double ndcY = 1.0 - 2.0 * y / lens.height;
  const double half = lens.HalfHeightAtUnitDepth();
  return axes.forward + axes.right * (ndcX * half * lens.Aspect()) + axes.up * (ndcY * half);
}

Vec3 RayThroughPixel(const EyeAxes& axes, const Lens& lens, int x, int y) {
  return RayThroughPoint(axes, lens, x + 0.5, y + 0.5);
}

Pose DollyAlong(const Pose& pose, const Vec3& ray, double distance) {
  const Vec3 forward = AxesOf(pose.yaw, pose.pitch, 0.0).forward;
  Pose moved = pose;
  moved.target = pose.target + (ray - forward) * (pose.distance - distance);
  moved.distance = distance;
  return moved;
}

// The pivot's offset to the target keeps its coordinates in the eye's axes.
Pose TurnAbout(const Pose& from, const Pose& turned, const Vec3& pivot) {
  const EyeAxes before = AxesOf(from.yaw, from.pitch, 0.0);
  const EyeAxes after = AxesOf(turned.yaw, turned.pitch, 0.0);
  const Vec3 offset = from.target - pivot;
  Pose out = turned;
  out.target = pivot + after.right * Dot(offset, before.right) + after.up * Dot(offset, before.up) +
               after.forward * Dot(offset, before.forward);
  return out;
}

Pose Approach(const Pose& current, const Pose& goal, double fraction) {
  Pose next;
  next.target = current.target + (goal.target - current.target) * fraction;
  next.distance = current.distance * std::pow(goal.distance / current.distance, fraction);
  next.yaw = current.yaw + (goal.yaw - current.yaw) * fraction;
  next.pitch = current.pitch + (goal.pitch - current.pitch) * fraction;
  return next;
}

bool CloseEnough(const Pose& current, const Pose& goal) {
  const double scale = goal.distance * kRelativeEpsilon;
  return std::abs(goal.yaw - current.yaw) < kAngleEpsilon && std::abs(goal.pitch - current.pitch) < kAngleEpsilon &&
         std::abs(goal.distance - current.distance) < scale && Length(goal.target - current.target) < scale;
}

}  // namespace ogl::orbit
