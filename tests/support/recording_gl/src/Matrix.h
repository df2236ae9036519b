// Column-major 4x4 float matrices as OpenGL keeps them, and the transforms that glTranslatef,
// glRotatef, glOrtho and gluPerspective multiply onto the current matrix.
#pragma once

#include <array>
#include <optional>

namespace plat::testing::recording {

using Matrix = std::array<float, 16>;
using Vector = std::array<float, 4>;

constexpr Matrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// a · b, in single precision like the pipeline.
Matrix Multiply(const Matrix& a, const Matrix& b);
// m · v.
Vector Transform(const Matrix& m, const Vector& v);

Matrix Translation(float x, float y, float z);
// Rotation by `degrees` about the normalised axis; none for a zero axis, which leaves the
// current matrix untouched.
std::optional<Matrix> Rotation(float degrees, float x, float y, float z);
// The glOrtho matrix; none for an empty range, which glOrtho refuses.
std::optional<Matrix> Orthographic(double left, double right, double bottom, double top, double z_near, double z_far);
// The gluPerspective matrix, built in double and rounded to float; none where GLU refuses
// the values (zero aspect, zero depth range, zero field of view).
std::optional<Matrix> Perspective(double fovy, double aspect, double z_near, double z_far);

}  // namespace plat::testing::recording
