// ogl_bench_mesh FILE [TRIANGLES]: writes a torus of about TRIANGLES triangles (1,000,000 by
// default) as a binary little-endian PLY file, for the viewer's speed figures.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>

namespace {

// A grid of `around` by `across` quads wrapped into a torus, two triangles each.
void WriteTorus(std::ofstream& out, std::uint32_t around, std::uint32_t across) {
  // The counts declared here must match what the loops below write, since a reader of the binary
  // body has nothing else to tell where the vertices end and the faces begin.
  out << "ply\nformat binary_little_endian 1.0\ncomment a torus for the viewer's bench\n"
      << "element vertex " << around * across << "\nproperty float x\nproperty float y\nproperty float z\n"
      << "element face " << 2 * around * across << "\nproperty list uchar int vertex_indices\nend_header\n";
  // Vertex (i, j) lands at position i * across + j, the order that the face indices rely on. The
  // ring has radius 1 about the y axis and the tube 0.35, so x at u = 0 runs from 0.65 to 1.35.
  for (std::uint32_t i = 0; i < around; ++i) {
    const double u = 2 * std::numbers::pi * i / around;
    for (std::uint32_t j = 0; j < across; ++j) {
      const double v = 2 * std::numbers::pi * j / across;
      const float p[3] = {static_cast<float>((1.0 + 0.35 * std::cos(v)) * std::cos(u)),
                          static_cast<float>(0.35 * std::sin(v)),
                          static_cast<float>((1.0 + 0.35 * std::cos(v)) * std::sin(u))};
      out.write(reinterpret_cast<const char*>(p), sizeof p);
    }
  }
  // The remainders join the last row and column to the first, so no seam vertices are duplicated.
  const auto at = [&](std::uint32_t i, std::uint32_t j) {
    return static_cast<std::int32_t>((i % around) * across + j % across);
  };
  for (std::uint32_t i = 0; i < around; ++i) {
    for (std::uint32_t j = 0; j < across; ++j) {
      // Both triangles run along the shared diagonal in opposite directions, which keeps their
      // winding the same, facing outwards.
      const std::int32_t faces[2][3] = {{at(i, j), at(i, j + 1), at(i + 1, j)},
                                        {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)}};
      for (const auto& face : faces) {
        // One byte, as the header's uchar list length requires.
        const char corners = 3;
        out.write(&corners, 1);
        out.write(reinterpret_cast<const char*>(face), sizeof face);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: ogl_bench_mesh FILE [TRIANGLES]\n");
    return 2;
  }
  const double triangles = argc == 3 ? std::strtod(argv[2], nullptr) : 1e6;
  // Twice as many steps around as across: 1,000,000 gives 500 across and 1000 around. Truncation
  // makes other totals approximate.
  const auto across = static_cast<std::uint32_t>(std::sqrt(triangles / 4));
  const auto around = static_cast<std::uint32_t>(triangles / (2.0 * across));
  std::ofstream out(argv[1], std::ios::binary);
  WriteTorus(out, around, across);
  // A failed open also shows here, because the stream stays failed through the writes.
  if (!out) {
    std::fprintf(stderr, "ogl_bench_mesh: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: %u triangles\n", argv[1], 2 * around * across);
  return 0;
}
