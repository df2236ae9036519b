// Picking triangle meshes: the hierarchy finds what testing every triangle finds, on seeded
// random rays, for one mesh, for triangles that bunch together and for transformed objects
// that share it; a placed cube is hit
// and bounded where its matrix puts it; flattened and empty things are never hit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "ColumnMajor.h"
#include "PickObject.h"

namespace ogl::pick {
namespace {

// Column-major matrix helpers, so that the tests need nothing of the code under test.
using ogl::testing::Multiply;

Matrix Translation(float x, float y, float z) { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}; }
Matrix Scaling(float x, float y, float z) { return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}; }

// About the unit axis (x, y, z), counter-clockwise looking towards the origin, as glRotatef.
Matrix Rotation(float degrees, float x, float y, float z) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0F;
  const float c = std::cos(r);
  const float s = std::sin(r);
  const float t = 1.0F - c;
  return {t * x * x + c,
          t * x * y + s * z,
          t * x * z - s * y,
          0,
          t * x * y - s * z,
          t * y * y + c,
          t * y * z + s * x,
          0,
          t * x * z + s * y,
          t * y * z - s * x,
          t * z * z + c,
          0,
          0,
          0,
          0,
          1};
}

Vec3 Transformed(const Matrix& m, const Vec3& v) {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
}

Vec3 Unit(const Vec3& v) { return v * (1.0 / orbit::Length(v)); }

// Small triangles scattered through the cube from -1 to 1.
std::shared_ptr<const TPickMesh> ScatteredTriangles(std::mt19937& random, int count) {
  std::uniform_real_distribution<float> place(-1.0F, 1.0F);
  std::uniform_real_distribution<float> offset(-0.15F, 0.15F);
  std::vector<float> positions;
  std::vector<std::uint32_t> indices;
  for (int i = 0; i < count; ++i) {
    const float centre[3] = {place(random), place(random), place(random)};
    for (int corner = 0; corner < 3; ++corner) {
      for (const float axis : centre) positions.push_back(axis + offset(random));
      indices.push_back(static_cast<std::uint32_t>(indices.size()));
    }
  }
  return std::make_shared<TPickMesh>(std::move(positions), std::move(indices));
}

// A cube from -0.5 to 0.5: eight corners, two triangles per face.
std::shared_ptr<const TPickMesh> Cube() {
  std::vector<float> positions;
  for (int corner = 0; corner < 8; ++corner) {
    for (const int bit : {1, 2, 4}) positions.push_back((corner & bit) != 0 ? 0.5F : -0.5F);
  }
  std::vector<std::uint32_t> indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                        2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  return std::make_shared<TPickMesh>(std::move(positions), std::move(indices));
}

// Rays from a sphere of radius 4 about `centre`, most aimed into the cube of half-size 1.2
// there, some anywhere.
std::vector<Ray> RandomRays(std::mt19937& random, const Vec3& centre, int count) {
  std::normal_distribution<double> normal;
  std::uniform_real_distribution<double> aim(-1.2, 1.2);
  std::vector<Ray> rays;
  for (int i = 0; i < count; ++i) {
    const Vec3 origin = centre + Unit({normal(random), normal(random), normal(random)}) * 4.0;
    const Vec3 towards = i % 4 == 0 ? origin + Vec3{normal(random), normal(random), normal(random)}
                                    : centre + Vec3{aim(random), aim(random), aim(random)};
    rays.push_back({origin, Unit(towards - origin)});
  }
  return rays;
}

// Every triangle of every object, in world coordinates.
std::optional<PickHit> BruteForce(const std::vector<TPickObject>& objects, const Ray& ray) {
  std::optional<PickHit> best;
  for (std::size_t o = 0; o < objects.size(); ++o) {
    for (std::size_t i = 0; i < objects[o].Mesh().TriangleCount(); ++i) {
      const auto [a, b, c] = objects[o].Mesh().Triangle(i);
      const Matrix& m = objects[o].Transform();
      const std::optional<double> t = RayTriangle(ray, Transformed(m, a), Transformed(m, b), Transformed(m, c));
      if (t && (!best || *t < best->distance)) best = PickHit{o, i, *t, PointAt(ray, *t)};
    }
  }
  return best;
}

// Every triangle of one mesh.
std::optional<MeshHit> BruteForce(const TPickMesh& mesh, const Ray& ray) {
  std::optional<MeshHit> best;
  for (std::size_t i = 0; i < mesh.TriangleCount(); ++i) {
    const auto [a, b, c] = mesh.Triangle(i);
    const std::optional<double> t = RayTriangle(ray, a, b, c);
    if (t && (!best || *t < best->t)) best = MeshHit{i, *t};
  }
  return best;
}

TEST(PickMeshTest, TheHierarchyFindsTheTriangleThatTestingEveryOneFinds) {
  std::mt19937 random(27);
  const std::shared_ptr<const TPickMesh> mesh = ScatteredTriangles(random, 3000);
  int hits = 0;
  int misses = 0;
  for (const Ray& ray : RandomRays(random, {0, 0, 0}, 2000)) {
    const std::optional<MeshHit> expected = BruteForce(*mesh, ray);
    const std::optional<MeshHit> found = mesh->Nearest(ray);
    ASSERT_EQ(found.has_value(), expected.has_value());
    if (!found) {
      ++misses;
      continue;
    }
    ++hits;
    // The same arithmetic on the same triangle: equal to the bit; of two at one t, either.
    EXPECT_EQ(found->t, expected->t);
    const auto [a, b, c] = mesh->Triangle(found->triangle);
    EXPECT_EQ(RayTriangle(ray, a, b, c), expected->t);
  }
  EXPECT_GT(hits, 100) << "the rays must meet triangles";
  EXPECT_GT(misses, 100) << "and miss them";
}

// Triangles facing +Z, of side 0.5, with their corner at each of `corners` (x, y).
std::shared_ptr<const TPickMesh> FlatTriangles(const std::vector<std::array<float, 2>>& corners) {
  std::vector<float> positions;
  std::vector<std::uint32_t> indices;
  for (const auto [x, y] : corners) {
    positions.insert(positions.end(), {x, y, 0.0F, x + 0.5F, y, 0.0F, x, y + 0.5F, 0.0F});
    for (int corner = 0; corner < 3; ++corner) indices.push_back(static_cast<std::uint32_t>(indices.size()));
  }
  return std::make_shared<TPickMesh>(std::move(positions), std::move(indices));
}

// Where the triangles bunch, a split by their boxes has little to go on: one triangle many
// times over (every centre the same), triangles ever further apart (a split by area peels off
// one at a time, deeper than the walk's stack unless something stops it) and a flat sheet
// (boxes without area). Rays straight down onto each triangle's corner region, and beside it.
TEST(PickMeshTest, TrianglesThatBunchTogetherArePickedAsTestingEveryOnePicks) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-20.0F, 20.0F);
  std::vector<std::array<float, 2>> same(1000, {1.0F, 2.0F});
  std::vector<std::array<float, 2>> wider;
  for (int i = 0; i < 120; ++i) wider.push_back({std::pow(1.12F, static_cast<float>(i)), 0.0F});
  std::vector<std::array<float, 2>> sheet;
  for (int i = 0; i < 2000; ++i) sheet.push_back({place(random), place(random)});
  const struct {
    const char* name;
    std::vector<std::array<float, 2>> corners;
  } cases[] = {{"one triangle many times", same}, {"ever further apart", wider}, {"a flat sheet", sheet}};
  for (const auto& c : cases) {
    const std::shared_ptr<const TPickMesh> mesh = FlatTriangles(c.corners);
    int hits = 0;
    for (const auto [x, y] : c.corners) {
      for (const float dx : {0.1F, 0.45F, -0.1F}) {
        const Ray ray{{x + dx, y + 0.1, 3.0}, {0, 0, -1}};
        const std::optional<MeshHit> expected = BruteForce(*mesh, ray);
        const std::optional<MeshHit> found = mesh->Nearest(ray);
        ASSERT_EQ(found.has_value(), expected.has_value()) << c.name << " at " << x + dx << ", " << y;
        if (!found) continue;
        ++hits;
        EXPECT_EQ(found->t, expected->t) << c.name;
      }
    }
    EXPECT_GE(hits, static_cast<int>(c.corners.size())) << c.name << ": the rays must meet triangles";
  }
}

TEST(PickMeshTest, TransformedObjectsArePickedWhereTheirMatricesPutThem) {
  struct Case {
    const char* name;
    Matrix transform;
  };
  const Case cases[] = {
      {"translated", Translation(3.0F, -1.0F, 0.5F)},
      {"rotated", Rotation(40.0F, 0.0F, 0.6F, 0.8F)},
      {"scaled unevenly", Scaling(3.0F, 0.25F, 1.5F)},
      {"all three", Multiply(Translation(-2.0F, 1.0F, 4.0F),
                             Multiply(Rotation(-120.0F, 1.0F, 0.0F, 0.0F), Scaling(0.5F, 2.0F, 4.0F)))},
  };
  std::mt19937 random(2027);
  const std::shared_ptr<const TPickMesh> mesh = ScatteredTriangles(random, 500);
  for (const Case& c : cases) {
    // The object under test beside an untransformed copy, so that the pick must choose.
    const std::vector<TPickObject> objects = {TPickObject(mesh, c.transform), TPickObject(mesh, Translation(0, 0, 1))};
    const Vec3 centre = objects[0].WorldBounds().Centre();
    int hitsOnIt = 0;
    for (const Ray& ray : RandomRays(random, centre, 500)) {
      const std::optional<PickHit> expected = BruteForce(objects, ray);
      const std::optional<PickHit> found = PickNearest(objects, ray);
      ASSERT_EQ(found.has_value(), expected.has_value()) << c.name;
      if (!found) continue;
      EXPECT_EQ(found->object, expected->object) << c.name;
      EXPECT_EQ(found->triangle, expected->triangle) << c.name;
      EXPECT_NEAR(found->distance, expected->distance, 1e-9 * (1.0 + expected->distance)) << c.name;
      EXPECT_NEAR(orbit::Length(found->point - expected->point), 0.0, 1e-8) << c.name;
      hitsOnIt += found->object == 0 ? 1 : 0;
    }
    EXPECT_GT(hitsOnIt, 50) << c.name;
  }
}

TEST(PickMeshTest, APlacedCubeIsHitAndBoundedWhereItsMatrixPutsIt) {
  // Scaled to 2 x 1 x 0.5, turned a quarter about Z (so 1 x 2 x 0.5), moved to x = 10.
  const TPickObject cube(
      Cube(), Multiply(Translation(10, 0, 0), Multiply(Rotation(90.0F, 0, 0, 1), Scaling(2.0F, 1.0F, 0.5F))));
  const Box bounds = cube.WorldBounds();
  EXPECT_NEAR(bounds.min.x, 9.5, 1e-6);
  EXPECT_NEAR(bounds.max.x, 10.5, 1e-6);
  EXPECT_NEAR(bounds.min.y, -1.0, 1e-6);
  EXPECT_NEAR(bounds.max.y, 1.0, 1e-6);
  EXPECT_NEAR(bounds.min.z, -0.25, 1e-6);
  EXPECT_NEAR(bounds.max.z, 0.25, 1e-6);
  struct Case {
    const char* name;
    Ray ray;
    double distance;  // negative: a miss
  };
  const Case cases[] = {
      {"along +X", {{0, 0, 0}, {1, 0, 0}}, 9.5},
      {"down onto its top", {{10, 0.9, 5}, {0, 0, -1}}, 4.75},
      {"from inside", {{10, 0, 0}, {0, 1, 0}}, 1.0},
      {"where only the unturned cube would be", {{10.8, 0, 5}, {0, 0, -1}}, -1},
      {"away from it", {{0, 0, 0}, {-1, 0, 0}}, -1},
  };
  for (const Case& c : cases) {
    const std::vector<TPickObject> objects = {cube};
    const std::optional<PickHit> hit = PickNearest(objects, c.ray);
    ASSERT_EQ(hit.has_value(), c.distance >= 0) << c.name;
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-6) << c.name;
    }
  }
}

TEST(PickMeshTest, FlattenedAndEmptyThingsAreNeverHit) {
  const Ray ray{{0, 0, 5}, {0, 0, -1}};
  const TPickObject flattened(Cube(), Scaling(1, 1, 0));
  EXPECT_FALSE(flattened.Nearest(ray).has_value());
  const TPickObject empty(std::make_shared<TPickMesh>(std::vector<float>{}, std::vector<std::uint32_t>{}));
  EXPECT_TRUE(empty.Mesh().Bounds().Empty());
  EXPECT_TRUE(empty.WorldBounds().Empty());
  EXPECT_FALSE(empty.Nearest(ray).has_value());
  EXPECT_TRUE(TPickObject(Cube()).Nearest(ray).has_value()) << "the same ray meets the cube itself";
}

}  // namespace
}  // namespace ogl::pick
