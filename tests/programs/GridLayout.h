// The grid program's layout, which the program builds and its test predicts: four by four
// views of one size, each with a background of its own and a camera of its own, moved off the
// scene's axis by its place in the grid so that the target shows at a different place in each.
#pragma once

#include <cmath>
#include <numbers>

namespace userprograms::grid {

inline constexpr int kColumns = 4;
inline constexpr int kRows = 4;
inline constexpr int kViews = kColumns * kRows;
inline constexpr int kViewWidth = 96;
inline constexpr int kViewHeight = 72;
inline constexpr int kGap = 4;
inline constexpr float kViewAngle = 60.0F;
inline constexpr float kDistance = 3.0F;

// The camera's place, looking down -Z at the scene.
struct Offset {
  float x;
  float y;
};
constexpr Offset CameraOffset(int view) {
  return {0.4F * (static_cast<float>(view % kColumns) - 1.5F), 0.3F * (static_cast<float>(view / kColumns) - 1.5F)};
}

// The red, green and blue of the view's background.
struct Colour {
  int red;
  int green;
  int blue;
};
constexpr Colour BackgroundOf(int view) { return {12 * view, 0, 96 + 8 * view}; }

// Where the target lands in the view's picture, in pixels from its top-left corner.
struct Place {
  double x;
  double y;
};
inline Place TargetPlace(int view) {
  const Offset offset = CameraOffset(view);
  const double focal = 1.0 / std::tan(kViewAngle / 2.0 * std::numbers::pi / 180.0);
  const double aspect = static_cast<double>(kViewWidth) / kViewHeight;
  const double ndcX = focal / aspect * -offset.x / kDistance;
  const double ndcY = focal * -offset.y / kDistance;
  return {(ndcX + 1.0) / 2.0 * kViewWidth, (1.0 - ndcY) / 2.0 * kViewHeight};
}

}  // namespace userprograms::grid
