// The gizmo's geometry: where the axes' ends fall in the corner for known camera turns, which
// end a click hits, and that the turn asked for each end looks along its axis.
#include "GizmoGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>

#include "OrbitPose.h"

namespace ogl::testing {
namespace {

using gizmo::End;
using gizmo::Layout;
using gizmo::ScreenEnd;

// The eye's axes for a camera turn, as the view applies it.
orbit::EyeAxes ViewTurned(double yaw, double pitch, double roll = 0.0) { return orbit::AxesOf(yaw, pitch, roll); }

const ScreenEnd& Find(const std::vector<ScreenEnd>& ends, End end) {
  for (const ScreenEnd& e : ends) {
    if (e.end == end) return e;
  }
  ADD_FAILURE() << "no end " << end.axis << (end.negative ? "-" : "+");
  return ends.front();
}

constexpr End kX{0, false};
constexpr End kY{1, false};
constexpr End kZ{2, false};

// A 100-pixel gizmo in the bottom-left corner of 400 x 300: its centre at (50, 250), the axes
// 30 pixels long. The tips in (right, up) units of the axis' length.
TEST(GizmoGeometry, TheAxesEndsFallWhereTheCameraTurnsThem) {
  const Layout layout{gizmo::gcBottomLeft, 100.0, 400, 300};
  const struct {
    std::string_view pose;
    double yaw, pitch, roll;
    End end;
    double right, up, depth;
  } cases[] = {
      {"straight on: X to the right", 0, 0, 0, kX, 1, 0, 0},
      {"straight on: Y up", 0, 0, 0, kY, 0, 1, 0},
      {"straight on: Z at the viewer", 0, 0, 0, kZ, 0, 0, 1},
      {"from +X: Z to the left", -90, 0, 0, kZ, -1, 0, 0},
      {"from +X: X at the viewer", -90, 0, 0, kX, 0, 0, 1},
      {"from above: Z down the picture", 0, 90, 0, kZ, 0, -1, 0},
      {"from above: Y at the viewer", 0, 90, 0, kY, 0, 0, 1},
      {"turned 45 right: X right and away", 45, 0, 0, kX, std::sqrt(0.5), 0, -std::sqrt(0.5)},
      {"rolled 90: X up", 0, 0, 90, kX, 0, 1, 0},
      {"-Y opposite +Y from above", 0, 90, 0, End{1, true}, 0, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pose);
    const ScreenEnd end = Find(gizmo::ScreenEnds(ViewTurned(c.yaw, c.pitch, c.roll), layout), c.end);
    EXPECT_NEAR(end.tipX, 50 + 30 * c.right, 1e-4);
    EXPECT_NEAR(end.tipY, 250 - 30 * c.up, 1e-4);
    EXPECT_NEAR(end.depth, c.depth, 1e-6);
  }
}

TEST(GizmoGeometry, EachCornerHoldsTheSquareFlushWithItsEdges) {
  const struct {
    gizmo::TCorner corner;
    double x, y;
  } cases[] = {{gizmo::gcBottomLeft, 40, 260},
               {gizmo::gcBottomRight, 360, 260},
               {gizmo::gcTopLeft, 40, 40},
               {gizmo::gcTopRight, 360, 40}};
  for (const auto& c : cases) {
    // Looking straight down Z: the +Z tip is the centre.
    const ScreenEnd z = Find(gizmo::ScreenEnds(ViewTurned(0, 0), {c.corner, 80.0, 400, 300}), kZ);
    EXPECT_DOUBLE_EQ(z.tipX, c.x) << c.corner;
    EXPECT_DOUBLE_EQ(z.tipY, c.y) << c.corner;
  }
}

// The lines are drawn farthest first, so the nearest end's letter lies on top.
TEST(GizmoGeometry, TheFarthestEndIsDrawnFirstAndTheNearestLast) {
  const auto ends = gizmo::ScreenEnds(ViewTurned(30, 20), {gizmo::gcBottomLeft, 80.0, 400, 300});
  ASSERT_EQ(ends.size(), 6U);
  for (std::size_t i = 1; i < ends.size(); ++i) EXPECT_LE(ends[i - 1].depth, ends[i].depth);
  const auto lines = gizmo::Lines(ends, {gizmo::gcBottomLeft, 80.0, 400, 300});
  // An axis, a letter of two to three strokes or a square of four, for each end.
  EXPECT_EQ(lines.size(), 6U + 2 + 3 + 3 + 3 * 4);
  EXPECT_EQ(lines.back().color, (std::array<float, 3>{0, 0, 1})) << "+Z's letter is the nearest";
}

TEST(GizmoGeometry, AClickHitsTheEndWhoseLabelIsUnderItTheNearestWhereTwoMeet) {
  const Layout layout{gizmo::gcTopRight, 100.0, 400, 300};
  const auto turned = gizmo::ScreenEnds(ViewTurned(30, 20), layout);
  for (const ScreenEnd& end : turned) {
    EXPECT_EQ(gizmo::EndAt(turned, layout, end.labelX + 3, end.labelY - 3), end.end);
  }
  // The centre, between the labels, and outside the square.
  EXPECT_FALSE(gizmo::EndAt(turned, layout, 350, 50));
  EXPECT_FALSE(gizmo::EndAt(turned, layout, 50, 250));
  // Straight on, +Z and -Z share the centre: +Z is in front.
  const auto straight = gizmo::ScreenEnds(ViewTurned(0, 0), layout);
  EXPECT_EQ(gizmo::EndAt(straight, layout, 350, 50), kZ);
}

// From each end the camera looks along the axis towards the centre.
TEST(GizmoGeometry, TheTurnForAnEndLooksFromItAlongItsAxis) {
  for (int axis = 0; axis < 3; ++axis) {
    for (const bool negative : {false, true}) {
      const gizmo::Turn turn = gizmo::LookingFrom({axis, negative}, 33.0);
      const orbit::Vec3 forward = orbit::AxesOf(turn.yaw, turn.pitch, 0).forward;
      const double along[] = {forward.x, forward.y, forward.z};
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(along[i], i == axis ? (negative ? 1.0 : -1.0) : 0.0, 1e-12) << axis << negative << i;
      }
      if (axis == 1) {
        EXPECT_EQ(turn.yaw, 33.0) << "the yaw is open from a pole and kept";
      }
    }
  }
}

}  // namespace
}  // namespace ogl::testing
