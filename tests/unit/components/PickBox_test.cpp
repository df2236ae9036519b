// The slab test: where rays enter and leave a box, from outside, from inside, along a face,
// within a limit, and the rays that miss.
#include "PickBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace ogl::pick {
namespace {

TEST(PickBoxTest, ARayEntersAndLeavesTheUnitBoxWhereItsFacesAre) {
  const Box unit{{0, 0, 0}, {1, 1, 1}};
  constexpr double kNever = -1.0;  // enter of a miss
  struct Case {
    const char* name;
    Ray ray;
    double limit;
    double enter;
    double exit;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"from outside, along +X", {{-5, 0.5, 0.5}, {1, 0, 0}}, inf, 5, 6},
      {"from outside, along -X", {{3, 0.5, 0.5}, {-1, 0, 0}}, inf, 2, 3},
      {"through two corners", {{-1, -1, -1}, {1, 1, 1}}, inf, 1, 2},
      {"a longer direction scales t", {{0.5, 0.5, -4}, {0, 0, 2}}, inf, 2, 2.5},
      {"from inside", {{0.5, 0.25, 0.5}, {0, 1, 0}}, inf, 0, 0.75},
      {"from a face, outwards", {{0.5, 1, 0.5}, {0, 1, 0}}, inf, 0, 0},
      {"along the top face", {{-1, 1, 0.5}, {1, 0, 0}}, inf, 1, 2},
      {"along an edge", {{0, 0, -3}, {0, 0, 1}}, inf, 3, 4},
      {"parallel, just above the top face", {{-1, 1.000001, 0.5}, {1, 0, 0}}, inf, kNever, 0},
      {"beside it", {{-5, 0.5, 1.5}, {1, 0, 0}}, inf, kNever, 0},
      {"behind the origin", {{5, 0.5, 0.5}, {1, 0, 0}}, inf, kNever, 0},
      {"past its corner, aslant", {{-1, 3.1, 0.5}, {1, -1, 0}}, inf, kNever, 0},
      {"before the limit", {{-5, 0.5, 0.5}, {1, 0, 0}}, 4.5, kNever, 0},
      {"into it before the limit", {{-5, 0.5, 0.5}, {1, 0, 0}}, 5.5, 5, 5.5},
      {"no direction, inside", {{0.5, 0.5, 0.5}, {0, 0, 0}}, inf, 0, inf},
      {"no direction, outside", {{2, 0.5, 0.5}, {0, 0, 0}}, inf, kNever, 0},
  };
  for (const Case& c : cases) {
    const std::optional<Span> span = RayBoxSpan(c.ray, unit, c.limit);
    if (c.enter == kNever) {
      EXPECT_FALSE(span.has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(span.has_value()) << c.name;
    EXPECT_DOUBLE_EQ(span->enter, c.enter) << c.name;
    EXPECT_DOUBLE_EQ(span->exit, c.exit) << c.name;
  }
}

TEST(PickBoxTest, AnEmptyBoxIsMissedAndGrowsToWhatIsAdded) {
  Box box;
  EXPECT_TRUE(box.Empty());
  EXPECT_FALSE(RayBoxSpan({{0, 0, 0}, {1, 0, 0}}, box).has_value());
  box.Add(Box{});
  EXPECT_TRUE(box.Empty());
  box.Add(Vec3{1, -2, 3});
  box.Add(Box{{-1, 0, 0}, {0, 5, 1}});
  EXPECT_EQ(box.min, (Vec3{-1, -2, 0}));
  EXPECT_EQ(box.max, (Vec3{1, 5, 3}));
  EXPECT_EQ(box.Centre(), (Vec3{0, 1.5, 1.5}));
}

}  // namespace
}  // namespace ogl::pick
