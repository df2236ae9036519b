// The camera controller on a private Xvfb, driven by XTest from a connection of the test's
// own: a drag over the controller probe's real view turns the camera by the controller's
// documented amounts (a drag over the view's height is a whole turn), the wheel brings it
// closer and an arrow key turns it further. After each, the picture is read back from the
// screen and every marker's centre compared with where the expected camera puts it, by the
// camera's conventions (OGLCam.h, OGLCameraController.h), worked out here independently.
// With an orientation gizmo in the corner, a click on an axis end glides the camera round to
// look along that axis.
#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ProbeRun.h"
#include "XProbe.h"
// Key symbols only: Xlib itself would bring macros that clash with GoogleTest.
#include <X11/keysym.h>

namespace inputprobe {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 240;  // the probe's view
constexpr int kHeight = 180;
constexpr double kViewAngle = 45.0;
constexpr double kStartDistance = 6.0;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

struct Vec {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// The orbit about the origin: the camera's Rotation Y (yaw) and X (pitch), its distance.
struct Orbit {
  double yaw = 0.0;
  double pitch = 0.0;
  double distance = kStartDistance;

  // The camera stands back from the target along its line of sight, which Rotation X and Y
  // turn from -Z: positive pitch looks down, positive yaw to the right.
  [[nodiscard]] Vec Eye() const {
    const Vec forward{std::cos(Radians(pitch)) * std::sin(Radians(yaw)), -std::sin(Radians(pitch)),
                      -std::cos(Radians(pitch)) * std::cos(Radians(yaw))};
    return {-distance * forward.x, -distance * forward.y, -distance * forward.z};
  }

  // Where a scene point shows, in client pixels: the point moved by minus the position, turned
  // about Y, then X, as glRotatef turns, then gluPerspective with the view's aspect.
  [[nodiscard]] std::pair<double, double> Project(const Vec& point) const {
    const Vec eye = Eye();
    double x = point.x - eye.x;
    double y = point.y - eye.y;
    double z = point.z - eye.z;
    const double cy = std::cos(Radians(yaw));
    const double sy = std::sin(Radians(yaw));
    const double turnedX = cy * x + sy * z;
    z = -sy * x + cy * z;
    x = turnedX;
    const double cx = std::cos(Radians(pitch));
    const double sx = std::sin(Radians(pitch));
    const double turnedY = cx * y - sx * z;
    z = sx * y + cx * z;
    y = turnedY;
    const double halfHeight = std::tan(Radians(kViewAngle / 2.0));
    const double ndcX = x / -z / (halfHeight * kWidth / kHeight);
    const double ndcY = y / -z / halfHeight;
    return {(ndcX + 1.0) / 2.0 * kWidth, (1.0 - ndcY) / 2.0 * kHeight};
  }
};

// The probe's markers (ControllerProbe.cpp): small unlit cubes of pure colours.
struct Marker {
  std::string_view name;
  xprobe::Rgb colour;
  Vec centre;
};
constexpr Marker kMarkers[] = {
    {"red", {255, 0, 0}, {1, 0, 0}},
    {"green", {0, 255, 0}, {0, 1, 0}},
    {"blue", {0, 0, 255}, {0, 0, 1}},
    {"yellow", {255, 255, 0}, {-1, -1, 0}},
};

// A marker as the screen shows it: its pixels' count and their centre.
struct Seen {
  int pixels = 0;
  double x = 0.0;
  double y = 0.0;
};

// Outside the bottom-left square of `skipped` pixels, where a gizmo draws in the same colours.
Seen Find(const std::vector<xprobe::Rgb>& picture, const xprobe::Rgb& colour, int skipped) {
  Seen seen;
  for (int i = 0; i < static_cast<int>(picture.size()); ++i) {
    if (picture[static_cast<std::size_t>(i)] != colour) continue;
    if (i % kWidth < skipped && i / kWidth >= kHeight - skipped) continue;
    ++seen.pixels;
    seen.x += i % kWidth + 0.5;
    seen.y += i / kWidth + 0.5;
  }
  if (seen.pixels > 0) {
    seen.x /= seen.pixels;
    seen.y /= seen.pixels;
  }
  return seen;
}

// The camera a frame was drawn with, from the probe's "Paint X Y Z RX RY RZ".
struct Drawn {
  Vec position;
  double pitch = 0.0;
  double yaw = 0.0;
};

std::optional<Drawn> LastPaint(const std::vector<std::string>& lines) {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    Drawn d;
    double roll = 0.0;
    if (std::sscanf(line->c_str(), "Paint %lf %lf %lf %lf %lf %lf", &d.position.x, &d.position.y, &d.position.z,
                    &d.pitch, &d.yaw, &roll) == 6) {
      return d;
    }
  }
  return std::nullopt;
}

bool Shows(const Drawn& drawn, const Orbit& orbit) {
  const Vec eye = orbit.Eye();
  return std::abs(std::remainder(drawn.yaw - orbit.yaw, 360.0)) < 1e-3 && std::abs(drawn.pitch - orbit.pitch) < 1e-3 &&
         std::hypot(drawn.position.x - eye.x, drawn.position.y - eye.y, drawn.position.z - eye.z) < 1e-4;
}

class ControllerDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* program = std::getenv("OGL_TEST_CONTROLLER_PROBE");
    ASSERT_NE(program, nullptr) << "OGL_TEST_CONTROLLER_PROBE names the probe";
    xprobe::MovePointerTo(display(), xprobe::RootWindowOf(display()), 1000, 700);
    probe = std::make_unique<ProbeRun>(program, environment);
    const auto found = xprobe::WaitForWindowByTitle(display(), "ControllerProbe", 10s);
    ASSERT_TRUE(found);
    for (const Window child : xprobe::Children(display(), *found)) {
      if (xprobe::GeometryInParent(display(), child) == xprobe::Geometry{8, 8, kWidth, kHeight}) view = child;
    }
    ASSERT_NE(view, 0U);
    AwaitFrameOf({});
  }

  Display* display() const { return connection.display(); }

  // Reads the probe's lines until its latest frame was drawn with `orbit`, then lets the
  // swap reach the screen; nothing draws again while nothing moves.
  void AwaitFrameOf(const Orbit& orbit) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    std::optional<Drawn> drawn;
    while (std::chrono::steady_clock::now() < deadline) {
      probe->Drain(50ms);
      drawn = LastPaint(probe->Lines());
      if (drawn && Shows(*drawn, orbit)) break;
    }
    ASSERT_TRUE(drawn) << "no frame: " << ::testing::PrintToString(probe->Lines());
    ASSERT_TRUE(Shows(*drawn, orbit)) << "the last frame's camera: position " << drawn->position.x << ", "
                                      << drawn->position.y << ", " << drawn->position.z << ", pitch " << drawn->pitch
                                      << ", yaw " << drawn->yaw;
    probe->Drain(100ms);
  }

  // Every marker shows within a pixel of where `orbit` puts it; returns what was seen.
  std::vector<Seen> ExpectPicture(const Orbit& orbit) {
    const std::vector<xprobe::Rgb> picture = xprobe::ScreenPixels(display(), view);
    EXPECT_EQ(picture.size(), static_cast<std::size_t>(kWidth * kHeight));
    std::vector<Seen> seen;
    for (const Marker& marker : kMarkers) {
      SCOPED_TRACE(marker.name);
      seen.push_back(Find(picture, marker.colour, gizmoSide));
      const auto [x, y] = orbit.Project(marker.centre);
      EXPECT_GT(seen.back().pixels, 10);
      EXPECT_NEAR(seen.back().x, x, 1.0);
      EXPECT_NEAR(seen.back().y, y, 1.0);
    }
    return seen;
  }

  void Drag(int fromX, int fromY, int toX, int toY) {
    xprobe::MovePointerTo(display(), view, fromX, fromY);
    xprobe::PressButton(display(), 1, true);
    for (int step = 1; step <= 5; ++step) {
      std::this_thread::sleep_for(5ms);
      xprobe::MovePointerTo(display(), view, fromX + (toX - fromX) * step / 5, fromY + (toY - fromY) * step / 5);
    }
    xprobe::PressButton(display(), 1, false);
  }

  void Click(int x, int y) {
    xprobe::MovePointerTo(display(), view, x, y);
    xprobe::PressButton(display(), 1, true);
    xprobe::PressButton(display(), 1, false);
  }

  std::vector<std::string> environment;  // added to the probe's
  int gizmoSide = 0;                     // the probe's gizmo, when it has one
  xprobe::Connection connection;
  std::unique_ptr<ProbeRun> probe;
  Window view = 0;
};

TEST_F(ControllerDragTest, ADragTurnsThePictureTheWheelBringsItCloserAndAKeyTurnsItOn) {
  ExpectPicture({});
  // 25 pixels right and 10 down over a view 180 high: 50 degrees of yaw, 20 of pitch.
  Drag(120, 90, 145, 100);
  const Orbit turned{50.0, 20.0, kStartDistance};
  AwaitFrameOf(turned);
  const std::vector<Seen> before = ExpectPicture(turned);
  // Two notches away from the user: each brings the camera to 0.9 of its distance.
  xprobe::PressButton(display(), 4, true);
  xprobe::PressButton(display(), 4, false);
  xprobe::PressButton(display(), 4, true);
  xprobe::PressButton(display(), 4, false);
  const Orbit closer{50.0, 20.0, kStartDistance * 0.81};
  AwaitFrameOf(closer);
  const std::vector<Seen> after = ExpectPicture(closer);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_GT(after[i].pixels, before[i].pixels) << kMarkers[i].name;
  // The view has the focus from the start (TabStop): the left arrow turns 5 degrees back.
  xprobe::PressKeySymbol(display(), XK_Left, true);
  xprobe::PressKeySymbol(display(), XK_Left, false);
  const Orbit nudged{45.0, 20.0, kStartDistance * 0.81};
  AwaitFrameOf(nudged);
  ExpectPicture(nudged);
}

class GizmoClickTest : public ControllerDragTest {
 protected:
  GizmoClickTest() { environment = {"OGL_PROBE_GIZMO=1"}; }
  void SetUp() override {
    ControllerDragTest::SetUp();
    for (const std::string& line : probe->Lines()) std::sscanf(line.c_str(), "Gizmo %d", &gizmoSide);
    ASSERT_GT(gizmoSide, 0) << ::testing::PrintToString(probe->Lines());
  }
};

// Straight on, +X points right from the gizmo's centre; its label lies 40 % of the side out.
// From +X the camera looks along -X: the red marker at the centre, blue to its left.
TEST_F(GizmoClickTest, AClickOnTheXAxisEndGlidesTheCameraRoundToLookAlongIt) {
  ExpectPicture({});
  const double centre = gizmoSide / 2.0;
  probe->Clear();
  Click(static_cast<int>(centre + 0.4 * gizmoSide), static_cast<int>(kHeight - centre));
  const Orbit fromX{-90.0, 0.0, kStartDistance};
  AwaitFrameOf(fromX);
  int onTheWay = 0;
  for (const std::string& line : probe->Lines()) {
    double p[6] = {};
    if (std::sscanf(line.c_str(), "Paint %lf %lf %lf %lf %lf %lf", &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]) == 6 &&
        p[4] < -1.0 && p[4] > -89.0) {
      ++onTheWay;
    }
  }
  EXPECT_GT(onTheWay, 2) << "frames on the way: it glides";
  ExpectPicture(fromX);
}

}  // namespace
}  // namespace inputprobe
