// Where a view's camera puts a world point on its picture, from the matrices the view gives
// shaders, and whether a colour lies at that pixel or next to it: what the scene helpers' tests
// on Mesa compare their pictures with.
#pragma once

#include <array>
#include <cmath>

#include "OGLView.h"
#include "platform/Image.h"

namespace capturetest {

struct Pixel {
  double x;  // from the left, in pixels
  double y;  // from the top
};

inline Pixel Project(const ogl::TOGLView& view, double x, double y, double z) {
  const ogl::TOGLMatrix p = view.ProjectionMatrix();
  const ogl::TOGLMatrix v = view.ViewMatrix();
  const std::array<double, 4> world{x, y, z, 1.0};
  std::array<double, 4> eye{};
  std::array<double, 4> clip{};
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 4; ++k) eye[row] += v[k * 4 + row] * world[k];
  }
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 4; ++k) clip[row] += p[k * 4 + row] * eye[k];
  }
  const double width = view.ClientWidth();
  const double height = view.ClientHeight();
  return {(clip[0] / clip[3] + 1.0) / 2.0 * width, (1.0 - clip[1] / clip[3]) / 2.0 * height};
}

// Whether `color` is at the pixel that holds `at` or at one next to it.
inline bool NearPixel(const plat::TRgbaImage& picture, Pixel at, plat::TRgba color) {
  const int cx = static_cast<int>(std::floor(at.x));
  const int cy = static_cast<int>(std::floor(at.y));
  for (int y = cy - 1; y <= cy + 1; ++y) {
    for (int x = cx - 1; x <= cx + 1; ++x) {
      if (x >= 0 && y >= 0 && x < picture.Width && y < picture.Height && picture.At(x, y) == color) return true;
    }
  }
  return false;
}

}  // namespace capturetest
