// The fixture of the camera controller's tests: the view's fixture with a camera bound to the
// view and a controller driving both, drags made of entry-point calls, and the projection of
// scene points to client pixels through the matrices that the recording OpenGL holds after
// a frame, so that the tests see what the view would draw, not what the controller computed.
#pragma once

#include <array>
#include <cmath>
#include <utility>

#include "OGLCameraController.h"
#include "OGLViewFixture.h"

namespace ogl::testing {

// A point in client pixels, fractional; the centre of pixel (x, y) is (x + 0.5, y + 0.5).
struct ClientPoint {
  double x = 0.0;
  double y = 0.0;
};

struct ScenePoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// The camera's position, rotation, ViewNear and ViewFar, and the controller's target.
using CameraState = std::array<float, 11>;

class CameraControllerTest : public OGLViewTest {
 protected:
  CameraControllerTest() : camera(new TOGLCamera(form)), controller(new TOGLCameraController(form)) {
    view->SetCamera(camera);
    controller->SetView(view);
    controller->SetCamera(camera);
    ShowView();
  }

  // A drag with `button` from `from` to `to` in `steps` equal moves.
  void Drag(plat::TMouseButton button, plat::TShiftState shift, plat::TPoint from, plat::TPoint to, int steps = 4) {
    controller->MouseDown(button, shift, from.X, from.Y);
    for (int i = 1; i <= steps; ++i) {
      controller->MouseMove(shift, from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps);
    }
    controller->MouseUp(button, shift, to.X, to.Y);
  }

  // The frame's projection times model-view, in double precision.
  static std::array<double, 16> ClipMatrix() {
    const auto p = plat::testing::ProjectionMatrix();
    const auto m = plat::testing::ModelViewMatrix();
    std::array<double, 16> out{};
    for (int column = 0; column < 4; ++column) {
      for (int row = 0; row < 4; ++row) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) sum += static_cast<double>(p[k * 4 + row]) * m[column * 4 + k];
        out[column * 4 + row] = sum;
      }
    }
    return out;
  }

  // Draws a frame and projects `point` with its matrices; also gives the depth in NDC.
  std::pair<ClientPoint, double> ProjectWithDepth(const ScenePoint& point) {
    Frame();
    const auto a = ClipMatrix();
    const double in[4] = {point.x, point.y, point.z, 1.0};
    double clip[4] = {};
    for (int row = 0; row < 4; ++row) {
      for (int k = 0; k < 4; ++k) clip[row] += a[k * 4 + row] * in[k];
    }
    const double w = view->ClientWidth();
    const double h = view->ClientHeight();
    return {{(clip[0] / clip[3] + 1.0) * 0.5 * w, (1.0 - clip[1] / clip[3]) * 0.5 * h}, clip[2] / clip[3]};
  }
  ClientPoint Project(const ScenePoint& point) { return ProjectWithDepth(point).first; }

  // The scene point at client position `at` and NDC depth `depth` of a frame drawn now.
  ScenePoint Unproject(ClientPoint at, double depth) {
    Frame();
    const double ndc[4] = {2.0 * at.x / view->ClientWidth() - 1.0, 1.0 - 2.0 * at.y / view->ClientHeight(), depth, 1.0};
    const auto inverse = Inverse(ClipMatrix());
    double out[4] = {};
    for (int row = 0; row < 4; ++row) {
      for (int k = 0; k < 4; ++k) out[row] += inverse[k * 4 + row] * ndc[k];
    }
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
  }

  ClientPoint ViewCentre() const { return {view->ClientWidth() / 2.0, view->ClientHeight() / 2.0}; }
  ScenePoint TargetPoint() const {
    return {controller->Target()->X(), controller->Target()->Y(), controller->Target()->Z()};
  }
  double Distance() const {
    const TOGLVector& p = *camera->Position();
    const TOGLVector& t = *controller->Target();
    return std::hypot(p.X() - t.X(), p.Y() - t.Y(), p.Z() - t.Z());
  }

  CameraState StateOf() const {
    const TOGLVector& p = *camera->Position();
    const TOGLVector& r = *camera->Rotation();
    const TOGLVector& t = *controller->Target();
    return {p.X(), p.Y(), p.Z(), r.X(), r.Y(), r.Z(), camera->ViewNear(), camera->ViewFar(), t.X(), t.Y(), t.Z()};
  }

  void ExpectTargetInTheCentre() {
    const ClientPoint target = Project(TargetPoint());
    EXPECT_NEAR(target.x, ViewCentre().x, 1e-3);
    EXPECT_NEAR(target.y, ViewCentre().y, 1e-3);
  }

  TOGLCamera* camera;
  TOGLCameraController* controller;

 private:
  // Gauss-Jordan elimination with partial pivoting on a column-major matrix.
  static std::array<double, 16> Inverse(std::array<double, 16> a) {
    std::array<double, 16> inv{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const auto at = [](std::array<double, 16>& m, int row, int column) -> double& { return m[column * 4 + row]; };
    for (int c = 0; c < 4; ++c) {
      int pivot = c;
      for (int r = c + 1; r < 4; ++r) {
        if (std::abs(at(a, r, c)) > std::abs(at(a, pivot, c))) pivot = r;
      }
      for (int k = 0; k < 4; ++k) {
        std::swap(at(a, c, k), at(a, pivot, k));
        std::swap(at(inv, c, k), at(inv, pivot, k));
      }
      const double scale = at(a, c, c);
      for (int k = 0; k < 4; ++k) {
        at(a, c, k) /= scale;
        at(inv, c, k) /= scale;
      }
      for (int r = 0; r < 4; ++r) {
        if (r == c) continue;
        const double factor = at(a, r, c);
        for (int k = 0; k < 4; ++k) {
          at(a, r, k) -= factor * at(a, c, k);
          at(inv, r, k) -= factor * at(inv, c, k);
        }
      }
    }
    return inv;
  }
};

}  // namespace ogl::testing
