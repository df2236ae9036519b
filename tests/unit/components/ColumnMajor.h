// Column-major 4 x 4 matrices as the tests' own reference, in any precision: the product.
#pragma once

#include <array>

namespace ogl::testing {

// a · b, as glMultMatrix puts b onto a.
template <class T>
std::array<T, 16> Multiply(const std::array<T, 16>& a, const std::array<T, 16>& b) {
  std::array<T, 16> out{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      for (int k = 0; k < 4; ++k) out[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    }
  }
  return out;
}

}  // namespace ogl::testing
