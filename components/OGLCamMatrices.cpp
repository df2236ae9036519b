// The camera's matrices as the view's fixed-function frame builds them (gluPerspective, then
// the turns about Z, X and Y on the projection; the translation by minus the position on the
// model-view), for frames that hand them to shaders instead.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>

#include "OGLCam.h"

namespace ogl {
namespace {

std::array<float, 16> ToArray(const glm::dmat4& matrix) {
  std::array<float, 16> out{};
  const double* values = glm::value_ptr(matrix);
  std::transform(values, values + 16, out.begin(), [](double v) { return static_cast<float>(v); });
  return out;
}

// gluPerspective's own arithmetic, including that it changes nothing for a degenerate
// frustum or aspect (glm::perspective would assert there instead, and a zero-height view
// has an infinite aspect).
glm::dmat4 Perspective(double fovy, double aspect, double zNear, double zFar) {
  const double radians = fovy / 2.0 * std::numbers::pi / 180.0;
  const double deltaZ = zFar - zNear;
  const double sine = std::sin(radians);
  if (deltaZ == 0.0 || sine == 0.0 || aspect == 0.0) return glm::dmat4(1.0);
  const double cotangent = std::cos(radians) / sine;
  glm::dmat4 m(0.0);
  m[0][0] = cotangent / aspect;
  m[1][1] = cotangent;
  m[2][2] = -(zFar + zNear) / deltaZ;
  m[2][3] = -1.0;
  m[3][2] = -2.0 * zNear * zFar / deltaZ;
  return m;
}

glm::dmat4 Turn(const glm::dmat4& m, float degrees, double x, double y, double z) {
  return glm::rotate(m, glm::radians(static_cast<double>(degrees)), glm::dvec3(x, y, z));
}

}  // namespace

std::array<float, 16> TOGLCamera::ProjectionMatrix(float aspect) const {
  glm::dmat4 m = Perspective(viewAngle_, aspect, viewNear_, viewFar_);
  m = Turn(m, rotation_->Z(), 0, 0, 1);
  m = Turn(m, rotation_->X(), 1, 0, 0);
  return ToArray(Turn(m, rotation_->Y(), 0, 1, 0));
}

std::array<float, 16> TOGLCamera::ViewMatrix() const {
  return ToArray(glm::translate(glm::dmat4(1.0), glm::dvec3(-position_->X(), -position_->Y(), -position_->Z())));
}

}  // namespace ogl
