// Models whose coordinates the camera's single precision cannot frame are centred and
// scaled to a radius of 1; every other model keeps its coordinates.
#include "ModelFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace viewer {
namespace {

// A triangle from `corner` along x and y by `size`, and one vertex at infinity.
std::vector<MeshArrays> Triangle(float corner, float size) {
  MeshArrays mesh;
  const float infinity = std::numeric_limits<float>::infinity();
  mesh.positions = {corner, corner,        corner, corner + size, corner, corner,
                    corner, corner + size, corner, infinity,      0,      0};
  mesh.indices = {0, 1, 2};
  std::vector<MeshArrays> meshes;
  meshes.push_back(mesh);
  return meshes;
}

float Radius(const Bounds& box) {
  return 0.5F * std::hypot(box.max[0] - box.min[0], box.max[1] - box.min[1], box.max[2] - box.min[2]);
}

TEST(ModelFit, FarOrTinyModelsAreCentredWithARadiusOfOne) {
  const struct {
    float corner;
    float size;
  } cases[] = {{1e30F, 1e29F}, {3e38F, 2e37F}, {-3e38F, 3e38F}, {0.0F, 1e-9F}, {1e-7F, 1e-9F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.corner << " + " << c.size);
    std::vector<MeshArrays> meshes = Triangle(c.corner, c.size);
    FitIntoRange(meshes);
    Bounds box;
    ASSERT_TRUE(EncloseFinite(meshes, box));
    EXPECT_NEAR(Radius(box), 1.0F, 1e-5F);
    for (int axis = 0; axis < 2; ++axis) EXPECT_NEAR(box.min[axis] + box.max[axis], 0.0F, 1e-5F);
    EXPECT_TRUE(std::isinf(meshes[0].positions[9]));
  }
}

TEST(ModelFit, OrdinaryModelsKeepTheirCoordinates) {
  // A size of 1024 stays clear of the corner's rounding at each of these places.
  for (const float corner : {-1e9F, 0.0F, 1000.0F}) {
    std::vector<MeshArrays> meshes = Triangle(corner, 1024.0F);
    FitIntoRange(meshes);
    EXPECT_EQ(meshes[0].positions, Triangle(corner, 1024.0F)[0].positions);
  }
}

}  // namespace
}  // namespace viewer
