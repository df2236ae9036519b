// The orientation gizmo's geometry: the axes turned by the camera's rotation and flattened into
// the corner square, letters of a few strokes each so that no font is needed, and the hit test.
#include "GizmoGeometry.h"

#include <algorithm>
#include <cmath>

namespace ogl::gizmo {
namespace {

// Fractions of the square's side: the axis' length, its label's distance from the centre,
// half a letter's height, and how near a click must come to a label.
constexpr double kAxisLength = 0.30;
constexpr double kLabelDistance = 0.40;
constexpr double kLetterHalf = 0.05;
constexpr double kHitRadius = 0.09;
// A negative end in a darker shade of its axis' colour.
constexpr float kNegativeShade = 0.5F;

struct Point {
  double x;
  double y;
};

Point Centre(const Layout& layout) {
  const double half = layout.side / 2.0;
  const bool right = layout.corner == gcBottomRight || layout.corner == gcTopRight;
  const bool top = layout.corner == gcTopLeft || layout.corner == gcTopRight;
  return {right ? layout.width - half : half, top ? half : layout.height - half};
}

std::array<float, 3> ColorOf(const End& end) {
  std::array<float, 3> color{};
  color[static_cast<std::size_t>(end.axis)] = end.negative ? kNegativeShade : 1.0F;
  return color;
}

// The letter's strokes in a box of half-side 1, y downwards.
const std::vector<std::array<float, 4>>& LetterStrokes(int axis) {
  static const std::vector<std::array<float, 4>> kLetters[] = {
      {{-1, -1, 1, 1}, {-1, 1, 1, -1}},
      {{-1, -1, 0, 0}, {1, -1, 0, 0}, {0, 0, 0, 1}},
      {{-1, -1, 1, -1}, {1, -1, -1, 1}, {-1, 1, 1, 1}},
  };
  return kLetters[axis];
}

const std::vector<std::array<float, 4>> kSquare = {{-1, -1, 1, -1}, {1, -1, 1, 1}, {1, 1, -1, 1}, {-1, 1, -1, -1}};

void AddLabel(std::vector<Line>& lines, const ScreenEnd& end, double half) {
  const auto& strokes = end.end.negative ? kSquare : LetterStrokes(end.end.axis);
  const auto x = static_cast<float>(end.labelX);
  const auto y = static_cast<float>(end.labelY);
  const auto h = static_cast<float>(half);
  for (const auto& s : strokes) {
    lines.push_back({x + s[0] * h, y + s[1] * h, x + s[2] * h, y + s[3] * h, ColorOf(end.end)});
  }
}

}  // namespace

std::vector<ScreenEnd> ScreenEnds(const orbit::EyeAxes& eye, const Layout& layout) {
  const Point centre = Centre(layout);
  std::vector<ScreenEnd> ends;
  for (int axis = 0; axis < 3; ++axis) {
    orbit::Vec3 world;
    (axis == 0 ? world.x : axis == 1 ? world.y : world.z) = 1.0;
    for (const bool negative : {false, true}) {
      const orbit::Vec3 along = world * (negative ? -1.0 : 1.0);
      // The world axis in eye coordinates; the eye looks along its -Z.
      const double ex = orbit::Dot(along, eye.right);
      const double ey = orbit::Dot(along, eye.up);
      const double ez = -orbit::Dot(along, eye.forward);
      ends.push_back({{axis, negative},
                      centre.x + ex * kAxisLength * layout.side,
                      centre.y - ey * kAxisLength * layout.side,
                      centre.x + ex * kLabelDistance * layout.side,
                      centre.y - ey * kLabelDistance * layout.side,
                      ez});
    }
  }
  std::stable_sort(ends.begin(), ends.end(), [](const ScreenEnd& a, const ScreenEnd& b) { return a.depth < b.depth; });
  return ends;
}

std::vector<Line> Lines(const std::vector<ScreenEnd>& ends, const Layout& layout) {
  const Point centre = Centre(layout);
  // At least a few pixels, so that a small gizmo's letters stay letters.
  const double half = std::max(3.0, kLetterHalf * layout.side);
  std::vector<Line> lines;
  for (const ScreenEnd& end : ends) {
    lines.push_back({static_cast<float>(centre.x), static_cast<float>(centre.y), static_cast<float>(end.tipX),
                     static_cast<float>(end.tipY), ColorOf(end.end)});
    AddLabel(lines, end, end.end.negative ? half / 2.0 : half);
  }
  return lines;
}

// The ends come farthest first, so the last one hit is the nearest.
std::optional<End> EndAt(const std::vector<ScreenEnd>& ends, const Layout& layout, double x, double y) {
  const double radius = std::max(4.0, kHitRadius * layout.side);
  std::optional<End> hit;
  for (const ScreenEnd& end : ends) {
    if (std::hypot(x - end.labelX, y - end.labelY) <= radius) hit = end.end;
  }
  return hit;
}

// The camera looks along forward = (cos p · sin y, -sin p, -cos p · cos y), towards the centre.
Turn LookingFrom(const End& end, double yaw) {
  constexpr double kFromAbove = 90.0;
  switch (end.axis) {
    case 0:
      return {end.negative ? 90.0 : -90.0, 0.0};
    case 1:
      return {yaw, end.negative ? -kFromAbove : kFromAbove};
    default:
      return {end.negative ? 180.0 : 0.0, 0.0};
  }
}

}  // namespace ogl::gizmo
