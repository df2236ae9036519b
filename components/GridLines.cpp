// The grid's lines as vertex pairs, and the opacity of a point of them.
#include "GridLines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ogl::grid {
namespace {

int CellsPerSide(const Shape& shape) {
  const double cells = std::floor(static_cast<double>(shape.extent) / shape.spacing);
  return static_cast<int>(std::clamp(cells, 0.0, static_cast<double>(kMaxCellsPerSide)));
}

bool IsMajor(int index, int majorEvery) { return majorEvery > 0 && index % majorEvery == 0; }

// The line at `offset` along one axis, across the whole square in `pieces` pieces.
void AddLine(std::vector<Vertex>& out, bool alongZ, float offset, float half, int pieces, bool major) {
  for (int piece = 0; piece < pieces; ++piece) {
    const float from = -half + 2.0F * half * static_cast<float>(piece) / static_cast<float>(pieces);
    const float to = -half + 2.0F * half * static_cast<float>(piece + 1) / static_cast<float>(pieces);
    if (alongZ) {
      out.push_back({offset, from, major});
      out.push_back({offset, to, major});
    } else {
      out.push_back({from, offset, major});
      out.push_back({to, offset, major});
    }
  }
}

}  // namespace

std::vector<Vertex> LineVertices(const Shape& shape) {
  const int cells = CellsPerSide(shape);
  if (cells == 0) return {};
  const float half = static_cast<float>(cells) * shape.spacing;
  const int pieces = shape.pieces ? std::min(2 * cells, kMaxPiecesPerLine) : 1;
  std::vector<Vertex> out;
  out.reserve(static_cast<std::size_t>(2 * (2 * cells + 1) * pieces * 2));
  for (const bool major : {false, true}) {
    for (int index = -cells; index <= cells; ++index) {
      if (IsMajor(index, shape.majorEvery) != major) continue;
      const float offset = static_cast<float>(index) * shape.spacing;
      AddLine(out, true, offset, half, pieces, major);
      AddLine(out, false, offset, half, pieces, major);
    }
  }
  return out;
}

float FadeAlpha(double distance, float fadeDistance) {
  return static_cast<float>(std::clamp(1.0 - distance / fadeDistance, 0.0, 1.0));
}

std::array<float, 3> ColorOf(plat::TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  return {static_cast<float>(value & 0xFFU) / 255.0F, static_cast<float>((value >> 8) & 0xFFU) / 255.0F,
          static_cast<float>((value >> 16) & 0xFFU) / 255.0F};
}

}  // namespace ogl::grid
