// Micro-benchmarks of picking on a large mesh: building the bounding-volume hierarchy of a
// torus of 1,310,720 triangles, one pick through it, and the same pick testing every
// triangle, for the ratio between the two.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "PickMesh.h"

namespace {

using ogl::pick::Ray;
using ogl::pick::TPickMesh;
using ogl::pick::Vec3;

constexpr std::uint32_t kAround = 1024;
constexpr std::uint32_t kAcross = 640;

struct Arrays {
  std::vector<float> positions;
  std::vector<std::uint32_t> indices;
};

// A grid of quads wrapped into a torus (radii 1 and 0.3), two triangles each.
Arrays Torus() {
  Arrays out;
  out.positions.reserve(std::size_t{kAround} * kAcross * 3);
  for (std::uint32_t i = 0; i < kAround; ++i) {
    const double u = 2 * std::numbers::pi * i / kAround;
    for (std::uint32_t j = 0; j < kAcross; ++j) {
      const double v = 2 * std::numbers::pi * j / kAcross;
      const double r = 1.0 + 0.3 * std::cos(v);
      for (const double c : {r * std::cos(u), 0.3 * std::sin(v), r * std::sin(u)}) {
        out.positions.push_back(static_cast<float>(c));
      }
    }
  }
  out.indices.reserve(std::size_t{kAround} * kAcross * 6);
  for (std::uint32_t i = 0; i < kAround; ++i) {
    for (std::uint32_t j = 0; j < kAcross; ++j) {
      const std::uint32_t a = i * kAcross + j;
      const std::uint32_t b = ((i + 1) % kAround) * kAcross + j;
      const std::uint32_t c = ((i + 1) % kAround) * kAcross + (j + 1) % kAcross;
      const std::uint32_t d = i * kAcross + (j + 1) % kAcross;
      for (const std::uint32_t index : {a, b, c, a, c, d}) out.indices.push_back(index);
    }
  }
  return out;
}

const Arrays& TorusArrays() {
  static const Arrays arrays = Torus();
  return arrays;
}

const TPickMesh& TorusMesh() {
  static const TPickMesh mesh(TorusArrays().positions, TorusArrays().indices);
  return mesh;
}

// Seeded rays from a sphere of radius 3 towards points in the torus's box.
std::vector<Ray> Rays(std::size_t count) {
  std::mt19937 random(27);
  std::normal_distribution<double> normal;
  std::uniform_real_distribution<double> aim(-1.3, 1.3);
  std::vector<Ray> rays;
  for (std::size_t i = 0; i < count; ++i) {
    Vec3 origin{normal(random), normal(random), normal(random)};
    origin = origin * (3.0 / ogl::orbit::Length(origin));
    const Vec3 towards = Vec3{aim(random), aim(random) * 0.3, aim(random)} - origin;
    rays.push_back({origin, towards * (1.0 / ogl::orbit::Length(towards))});
  }
  return rays;
}

void BM_BuildHierarchy(benchmark::State& state) {
  const Arrays& arrays = TorusArrays();
  for (auto _ : state) {
    TPickMesh mesh(arrays.positions, arrays.indices);
    benchmark::DoNotOptimize(mesh.Bounds());
  }
  state.counters["triangles"] = static_cast<double>(arrays.indices.size() / 3);
}
BENCHMARK(BM_BuildHierarchy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PickHierarchy(benchmark::State& state) {
  const TPickMesh& mesh = TorusMesh();
  const std::vector<Ray> rays = Rays(1024);
  std::size_t next = 0;
  std::size_t hits = 0;
  for (auto _ : state) {
    const std::optional<ogl::pick::MeshHit> hit = mesh.Nearest(rays[next++ % rays.size()]);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  // The share of picks that met the torus, so that cheap misses cannot pass for fast hits.
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(next);
}
BENCHMARK(BM_PickHierarchy)->Unit(benchmark::kMicrosecond);

void BM_PickBruteForce(benchmark::State& state) {
  const TPickMesh& mesh = TorusMesh();
  const std::vector<Ray> rays = Rays(16);
  std::size_t next = 0;
  for (auto _ : state) {
    const Ray& ray = rays[next++ % rays.size()];
    std::optional<double> best;
    for (std::size_t i = 0; i < mesh.TriangleCount(); ++i) {
      const auto [a, b, c] = mesh.Triangle(i);
      const std::optional<double> t = ogl::pick::RayTriangle(ray, a, b, c);
      if (t && (!best || *t < *best)) best = t;
    }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_PickBruteForce)->Unit(benchmark::kMillisecond)->Iterations(16);

}  // namespace

BENCHMARK_MAIN();
