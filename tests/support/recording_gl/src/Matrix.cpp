// The matrix maths of the recording OpenGL, following the formulas of the glRotate,
// glTranslate, glOrtho and gluPerspective reference pages.
#include "Matrix.h"

#include <cmath>
#include <numbers>

namespace plat::testing::recording {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Element at `row`, `column` of a column-major matrix.
constexpr float& At(Matrix& m, int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
// Columns lie one after another, so row 0, column 3, the x translation, is element 3 * 4 + 0 = 12.
constexpr float At(const Matrix& m, int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }

}  // namespace

// The result is built in a separate matrix, so a caller may assign it back to one of the operands,
// as MultiplyCurrent does. With the current matrix as a, the transform b acts on a vertex first.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0F;
      for (int k = 0; k < 4; ++k) sum += At(a, row, k) * At(b, k, column);
      At(out, row, column) = sum;
    }
  }
  return out;
}

// The fourth component decides whether a translation counts: under Translation(5, 0, 0) the point
// (0, 0, 1, 1) becomes (5, 0, 1, 1), while the direction (0, 0, 1, 0) stays as it is.
Vector Transform(const Matrix& m, const Vector& v) {
  Vector out{};
  for (int row = 0; row < 4; ++row) {
    float sum = 0.0F;
    for (int k = 0; k < 4; ++k) sum += At(m, row, k) * v[static_cast<std::size_t>(k)];
    out[static_cast<std::size_t>(row)] = sum;
  }
  return out;
}

Matrix Translation(float x, float y, float z) {
  Matrix m = Identity();
  At(m, 0, 3) = x;
  At(m, 1, 3) = y;
  At(m, 2, 3) = z;
  return m;
}

std::optional<Matrix> Rotation(float degrees, float x, float y, float z) {
  const double length = std::sqrt(double{x} * x + double{y} * y + double{z} * z);
  // Returning here also keeps the divisions below from dividing by zero.
  if (length == 0.0) return std::nullopt;
  const double ux = x / length;
  const double uy = y / length;
  const double uz = z / length;
  const double c = std::cos(degrees * kRadiansPerDegree);
  const double s = std::sin(degrees * kRadiansPerDegree);
  const double t = 1.0 - c;
  // A quarter turn about z has c = 0, s = 1 and t = 1, up to rounding, which gives the rows (0,
  // -1, 0), (1, 0, 0), (0, 0, 1) and so carries +x to +y.
  const double r[3][3] = {
      {ux * ux * t + c, ux * uy * t - uz * s, ux * uz * t + uy * s},
      {uy * ux * t + uz * s, uy * uy * t + c, uy * uz * t - ux * s},
      {uz * ux * t - uy * s, uz * uy * t + ux * s, uz * uz * t + c},
  };
  Matrix m = Identity();
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) At(m, row, column) = static_cast<float>(r[row][column]);
  }
  return m;
}

std::optional<Matrix> Orthographic(double left, double right, double bottom, double top, double z_near, double z_far) {
  const double width = right - left;
  const double height = top - bottom;
  const double depth = z_far - z_near;
  if (width == 0.0 || height == 0.0 || depth == 0.0) return std::nullopt;
  Matrix m = Identity();
  At(m, 0, 0) = static_cast<float>(2.0 / width);
  At(m, 1, 1) = static_cast<float>(2.0 / height);
  At(m, 2, 2) = static_cast<float>(-2.0 / depth);
  At(m, 0, 3) = static_cast<float>(-(right + left) / width);
  At(m, 1, 3) = static_cast<float>(-(top + bottom) / height);
  At(m, 2, 3) = static_cast<float>(-(z_far + z_near) / depth);
  return m;
}

std::optional<Matrix> Perspective(double fovy, double aspect, double z_near, double z_far) {
  const double half_angle = fovy / 2.0 * kRadiansPerDegree;
  const double depth = z_far - z_near;
  const double sine = std::sin(half_angle);
  // These three are the divisors below.
  if (depth == 0.0 || sine == 0.0 || aspect == 0.0) return std::nullopt;
  const double f = std::cos(half_angle) / sine;
  // Starts from zeros, not the identity, because element (3, 3) must be 0 for w to depend on depth
  // alone.
  Matrix m{};
  At(m, 0, 0) = static_cast<float>(f / aspect);
  At(m, 1, 1) = static_cast<float>(f);
  At(m, 2, 2) = static_cast<float>(-(z_far + z_near) / depth);
  // With near 1 and far 3 this is -3 and the element before it -2, so z = -1 gives -1 / 1 = -1 and
  // z = -3 gives 3 / 3 = 1, the two ends of the depth range.
  At(m, 2, 3) = static_cast<float>(-2.0 * z_near * z_far / depth);
  At(m, 3, 2) = -1.0F;
  return m;
}

}  // namespace plat::testing::recording
