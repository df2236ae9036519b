// The outline's edges: the twelve edges of a box, each joining two corners that differ on one
// axis, taken through the object's matrix.
#include "OutlineLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace ogl::outline {
namespace {

pick::Box BoxOf(pick::Vec3 min, pick::Vec3 max) {
  pick::Box box;
  box.Add(min);
  box.Add(max);
  return box;
}

int AxesApart(const pick::Vec3& a, const pick::Vec3& b) {
  return static_cast<int>(a.x != b.x) + static_cast<int>(a.y != b.y) + static_cast<int>(a.z != b.z);
}

TEST(OutlineLines, AreTheTwelveEdgesOfTheBoxEachCornerMeetingThree) {
  const BoxEdges edges = EdgesOf(BoxOf({-1, 0, 2}, {3, 1, 5}), pick::kIdentity);
  std::map<std::tuple<double, double, double>, int> ends;
  for (std::size_t i = 0; i < edges.size(); i += 2) {
    EXPECT_EQ(AxesApart(edges[i], edges[i + 1]), 1) << "edge " << i / 2;
    for (const pick::Vec3& end : {edges[i], edges[i + 1]}) {
      EXPECT_TRUE(end.x == -1 || end.x == 3) << end.x;
      EXPECT_TRUE(end.y == 0 || end.y == 1) << end.y;
      EXPECT_TRUE(end.z == 2 || end.z == 5) << end.z;
      ++ends[{end.x, end.y, end.z}];
    }
  }
  EXPECT_EQ(ends.size(), 8U);
  EXPECT_TRUE(std::all_of(ends.begin(), ends.end(), [](const auto& corner) { return corner.second == 3; }));
}

// The unit box turned 90 degrees about Y (x goes to -z), scaled by 2 and moved by (10, 20, 30):
// each corner is where the matrix puts it.
TEST(OutlineLines, FollowTheObjectsMatrix) {
  const pick::Matrix turnScaleMove = {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 10, 20, 30, 1};
  const BoxEdges placed = EdgesOf(BoxOf({0, 0, 0}, {1, 1, 1}), turnScaleMove);
  const BoxEdges plain = EdgesOf(BoxOf({0, 0, 0}, {1, 1, 1}), pick::kIdentity);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const pick::Vec3& p = plain[i];
    const pick::Vec3 expected{10 + 2 * p.z, 20 + 2 * p.y, 30 - 2 * p.x};
    EXPECT_NEAR(placed[i].x, expected.x, 1e-12) << i;
    EXPECT_NEAR(placed[i].y, expected.y, 1e-12) << i;
    EXPECT_NEAR(placed[i].z, expected.z, 1e-12) << i;
  }
}

}  // namespace
}  // namespace ogl::outline
