// The viewer's own mesh repairs: identical vertices joined, and normals computed for the
// vertices whose normals would light nothing, the usable ones kept.
#include "MeshRepair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace viewer {
namespace {

// Two triangles of the square (0,0,0)-(1,1,0), wound towards +z, each with its own corners as
// an STL file holds them.
MeshArrays Square(const std::vector<float>& normal) {
  MeshArrays mesh;
  mesh.positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0};
  for (int corner = 0; corner < 6 && !normal.empty(); ++corner) {
    mesh.normals.insert(mesh.normals.end(), normal.begin(), normal.end());
  }
  mesh.indices = {0, 1, 2, 3, 4, 5};
  return mesh;
}

TEST(MeshRepair, JoiningKeepsOneOfEachVertexAndTheFacesTheyMake) {
  MeshArrays mesh = Square({0, 0, 1});
  JoinIdenticalVertices(mesh);
  EXPECT_EQ(mesh.positions, (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}));
  EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
  EXPECT_EQ(mesh.indices, (std::vector<unsigned>{0, 1, 2, 0, 2, 3}));
}

TEST(MeshRepair, VerticesAtOnePlaceWithDifferentNormalsStayApart) {
  MeshArrays mesh = Square({0, 0, 1});
  mesh.normals[9 + 2] = 0.5F;  // the second triangle's first corner, at the first one's place
  JoinIdenticalVertices(mesh);
  EXPECT_EQ(mesh.positions.size(), 5U * 3);
  EXPECT_EQ(mesh.indices, (std::vector<unsigned>{0, 1, 2, 3, 2, 4}));
}

TEST(MeshRepair, NormalsThatLightNothingAreComputedFromTheFaces) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    std::vector<float> normal;
  } cases[] = {{"none", {}}, {"zero", {0, 0, 0}}, {"NaN", {nan, 0, 1}}, {"against the winding", {0, 0, -1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MeshArrays mesh = Square(c.normal);
    JoinIdenticalVertices(mesh);
    MendNormals(mesh);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (std::size_t i = 0; i < mesh.normals.size(); i += 3) {
      EXPECT_EQ((std::vector<float>{mesh.normals[i], mesh.normals[i + 1], mesh.normals[i + 2]}),
                (std::vector<float>{0, 0, 1}));
    }
  }
}

TEST(MeshRepair, UsableNormalsAndLinesAreLeftAsTheyAre) {
  MeshArrays tilted = Square({0, 0.6F, 0.8F});
  MendNormals(tilted);
  EXPECT_EQ(tilted.normals, Square({0, 0.6F, 0.8F}).normals);
  MeshArrays lines;
  lines.primitive = Primitive::lines;
  lines.positions = {0, 0, 0, 1, 0, 0};
  lines.indices = {0, 1};
  MendNormals(lines);
  EXPECT_TRUE(lines.normals.empty());
}

}  // namespace
}  // namespace viewer
