// The bench's camera and frame, in the same calls as the view makes for oglview.
#include "OrbitFrame.h"

#include <cmath>
#include <numbers>

#include "ModelDrawing.h"
#include "platform/OpenGL.h"

namespace viewerbench {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

}  // namespace

Orbit FitTo(const viewer::Bounds& box) {
  Orbit orbit;
  orbit.yaw = std::atan2(-1.2, 2.0) / kDegree;
  orbit.pitch = std::atan2(0.9, std::hypot(1.2, 2.0)) / kDegree;
  double squared = 0;
  for (int axis = 0; axis < 3; ++axis) {
    orbit.centre[axis] = 0.5 * (box.min[axis] + box.max[axis]);
    squared += (box.max[axis] - box.min[axis]) * (box.max[axis] - box.min[axis]);
  }
  orbit.distance = 0.5 * std::sqrt(squared) / std::sin(22.5 * kDegree);
  return orbit;
}

void DrawFrame(const viewer::Model& model, const Orbit& orbit, int width, int height) {
  const float forward[3] = {static_cast<float>(std::cos(orbit.pitch * kDegree) * std::sin(orbit.yaw * kDegree)),
                            static_cast<float>(-std::sin(orbit.pitch * kDegree)),
                            static_cast<float>(-std::cos(orbit.pitch * kDegree) * std::cos(orbit.yaw * kDegree))};
  glViewport(0, 0, width, height);
  glClearColor(0x20 / 255.0F, 0x28 / 255.0F, 0x40 / 255.0F, 1.0F);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, static_cast<double>(width) / height, orbit.distance / 100, orbit.distance * 100);
  glRotatef(static_cast<float>(orbit.pitch), 1, 0, 0);
  glRotatef(static_cast<float>(orbit.yaw), 0, 1, 0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(static_cast<float>(forward[0] * orbit.distance - orbit.centre[0]),
               static_cast<float>(forward[1] * orbit.distance - orbit.centre[1]),
               static_cast<float>(forward[2] * orbit.distance - orbit.centre[2]));
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  viewer::SetupHeadlight(forward);
  viewer::DrawModel(model);
}

}  // namespace viewerbench
