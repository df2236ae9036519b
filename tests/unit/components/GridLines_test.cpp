// The grid's lines for its settings: which lines there are, how far they run, which are major
// and in what order, the bound on their number, pieces that join into whole lines, and the
// opacity with distance.
#include "GridLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace ogl::grid {
namespace {

// The lines as (offset, along Z) without their pieces, each with whether it is major.
std::set<std::pair<float, bool>> Lines(const std::vector<Vertex>& vertices, bool major) {
  std::set<std::pair<float, bool>> lines;
  for (std::size_t i = 0; i < vertices.size(); i += 2) {
    const Vertex& a = vertices[i];
    const Vertex& b = vertices[i + 1];
    if (a.major != major) continue;
    const bool alongZ = a.x == b.x;
    lines.insert({alongZ ? a.x : a.z, alongZ});
  }
  return lines;
}

TEST(GridLines, LieAtTheMultiplesOfTheSpacingWithinTheExtentAndRunBetweenTheOutermost) {
  const struct {
    std::string_view name;
    Shape shape;
    int linesPerAxis;
    float half;
    std::vector<float> majors;
  } cases[] = {
      {"the defaults", {1.0F, 10, 10.0F, false}, 21, 10.0F, {-10.0F, 0.0F, 10.0F}},
      {"an extent between two lines", {1.0F, 2, 2.5F, false}, 5, 2.0F, {-2.0F, 0.0F, 2.0F}},
      {"a spacing of a quarter", {0.25F, 4, 1.0F, false}, 9, 1.0F, {-1.0F, 0.0F, 1.0F}},
      {"no major lines", {1.0F, 0, 3.0F, false}, 7, 3.0F, {}},
      {"every line major", {1.0F, 1, 1.0F, false}, 3, 1.0F, {-1.0F, 0.0F, 1.0F}},
      {"an extent below one spacing", {2.0F, 10, 1.5F, false}, 0, 0.0F, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vertex> vertices = LineVertices(c.shape);
    ASSERT_EQ(vertices.size(), static_cast<std::size_t>(2 * 2 * c.linesPerAxis));
    std::set<std::pair<float, bool>> majors;
    for (const float at : c.majors) {
      majors.insert({at, true});
      majors.insert({at, false});
    }
    EXPECT_EQ(Lines(vertices, true), majors);
    EXPECT_EQ(Lines(vertices, false).size() + majors.size(), static_cast<std::size_t>(2 * c.linesPerAxis));
    for (const Vertex& v : vertices) {
      EXPECT_LE(std::max(std::abs(v.x), std::abs(v.z)), c.half);
      // Each line reaches the square's edge along its own axis.
      EXPECT_TRUE(std::abs(v.x) == c.half || std::abs(v.z) == c.half);
    }
  }
}

TEST(GridLines, MinorLinesComeBeforeEveryMajorOne) {
  const std::vector<Vertex> vertices = LineVertices({1.0F, 3, 6.0F, true});
  const auto firstMajor = std::find_if(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.major; });
  ASSERT_NE(firstMajor, vertices.end());
  EXPECT_TRUE(std::all_of(firstMajor, vertices.end(), [](const Vertex& v) { return v.major; }));
}

// Each line's pieces follow one another from one edge to the other, the end of one the start
// of the next.
TEST(GridLines, PiecesJoinIntoWholeLines) {
  const Shape shape{1.0F, 10, 3.0F, true};
  const std::vector<Vertex> vertices = LineVertices(shape);
  constexpr int kPieces = 6;  // twice the cells on a side
  ASSERT_EQ(vertices.size(), static_cast<std::size_t>(2 * 7 * kPieces * 2));
  for (std::size_t line = 0; line < vertices.size(); line += 2 * kPieces) {
    const bool alongZ = vertices[line].x == vertices[line + 1].x;
    const auto along = [alongZ](const Vertex& v) { return alongZ ? v.z : v.x; };
    EXPECT_EQ(along(vertices[line]), -3.0F);
    EXPECT_EQ(along(vertices[line + 2 * kPieces - 1]), 3.0F);
    for (std::size_t piece = 1; piece < kPieces; ++piece) {
      EXPECT_EQ(along(vertices[line + 2 * piece]), along(vertices[line + 2 * piece - 1]));
    }
  }
}

// A spacing far below the extent cannot ask for millions of lines.
TEST(GridLines, AreBoundedInNumberAndPieces) {
  const std::vector<Vertex> whole = LineVertices({1e-4F, 10, 1e4F, false});
  EXPECT_EQ(whole.size(), static_cast<std::size_t>(2 * 2 * (2 * kMaxCellsPerSide + 1)));
  const std::vector<Vertex> cut = LineVertices({1e-4F, 10, 1e4F, true});
  EXPECT_EQ(cut.size(), whole.size() * kMaxPiecesPerLine);
}

TEST(GridLines, FadeLinearlyFromTheCameraToTheFadeDistance) {
  const struct {
    double distance;
    float alpha;
  } cases[] = {{0.0, 1.0F}, {5.0, 0.75F}, {10.0, 0.5F}, {20.0, 0.0F}, {35.0, 0.0F}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(FadeAlpha(c.distance, 20.0F), c.alpha) << c.distance;
}

}  // namespace
}  // namespace ogl::grid
