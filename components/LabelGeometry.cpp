// The label's geometry: the camera's projection done as OpenGL does it, so that a world label
// lies on the pixel the scene's point lies on, and pixel-aligned glyph boxes, so that each
// texel of the atlas falls on one pixel of the screen.
#include "LabelGeometry.h"

#include <cmath>

namespace ogl::label {

namespace {

std::array<double, 4> Multiply(const std::array<float, 16>& m, const std::array<double, 4>& v) {
  std::array<double, 4> out{};
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 4; ++k) out[row] += static_cast<double>(m[k * 4 + row]) * v[k];
  }
  return out;
}

}  // namespace

std::optional<ClientPoint> ProjectToClient(const THelperFrame& frame, int width, int height, const pick::Vec3& world) {
  const std::array<double, 4> clip = Multiply(frame.projection, Multiply(frame.view, {world.x, world.y, world.z, 1.0}));
  if (!(clip[3] > 0.0)) return std::nullopt;
  const double x = (clip[0] / clip[3] + 1.0) / 2.0 * width;
  const double y = (1.0 - clip[1] / clip[3]) / 2.0 * height;
  // Far outside, the text cannot reach the client area, and the rounding would overflow.
  constexpr double kFar = 1 << 24;
  if (std::abs(x) > kFar || std::abs(y) > kFar) return std::nullopt;
  return ClientPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

void AppendGlyphTriangles(const std::vector<text::GlyphQuad>& quads, ClientPoint origin, int atlasSide,
                          const std::array<float, 3>& color, std::vector<float>& vertices) {
  const auto side = static_cast<float>(atlasSide);
  const auto [r, g, b] = color;
  for (const text::GlyphQuad& quad : quads) {
    const auto x0 = static_cast<float>(origin.x + quad.x);
    const auto y0 = static_cast<float>(origin.y + quad.y);
    const float x1 = x0 + static_cast<float>(quad.width);
    const float y1 = y0 + static_cast<float>(quad.height);
    const float u0 = static_cast<float>(quad.place.x) / side;
    const float v0 = static_cast<float>(quad.place.y) / side;
    const float u1 = static_cast<float>(quad.place.x + quad.width) / side;
    const float v1 = static_cast<float>(quad.place.y + quad.height) / side;
    vertices.insert(vertices.end(), {x0, y0, u0, v0, r, g, b, x1, y0, u1, v0, r, g, b, x1, y1, u1, v1, r, g, b,  //
                                     x0, y0, u0, v0, r, g, b, x1, y1, u1, v1, r, g, b, x0, y1, u0, v1, r, g, b});
  }
}

std::array<float, 16> ClientProjection(int width, int height) {
  const float sx = 2.0F / static_cast<float>(width);
  const float sy = -2.0F / static_cast<float>(height);
  return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
}

}  // namespace ogl::label
