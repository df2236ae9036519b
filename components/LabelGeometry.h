// Where a label's glyphs go in a frame: its point in client pixels, and the triangles of its
// glyphs there with their atlas coordinates, which both ways of drawing take.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "SceneHelper.h"
#include "TextLayout.h"

namespace ogl::label {

struct ClientPoint {
  int x = 0;  // from the left
  int y = 0;  // from the top
};

// The client pixel nearest to where the frame's camera puts `world` in a client area of
// `width` by `height`; nothing when the point is behind the camera or on its plane.
[[nodiscard]] std::optional<ClientPoint> ProjectToClient(const THelperFrame& frame, int width, int height,
                                                         const pick::Vec3& world);

// Two triangles for each glyph with its baseline starting at `origin`: four floats a vertex
// (x, y in client pixels, u, v in an atlas of `atlasSide`).
[[nodiscard]] std::vector<float> GlyphTriangles(const std::vector<text::GlyphQuad>& quads, ClientPoint origin,
                                                int atlasSide);

// The matrix (column-major) that maps client pixels, y downwards, onto the whole viewport.
[[nodiscard]] std::array<float, 16> ClientProjection(int width, int height);

}  // namespace ogl::label
