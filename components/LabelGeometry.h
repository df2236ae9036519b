// Where a label's glyphs go in a frame: its point in client pixels, and the triangles of its
// glyphs there with their atlas coordinates and colour, gathered by font for both ways of drawing.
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

// The floats of a vertex: x, y in client pixels, u, v in the atlas, red, green, blue.
inline constexpr int kVertexFloats = 7;

// The glyphs of one font in a frame, from every label of a view that uses it, drawn at once.
struct GlyphBatch {
  text::TGlyphFont* font = nullptr;
  std::vector<float> vertices;
};

// Appends two triangles for each glyph, its baseline starting at `origin`, in `color`.
void AppendGlyphTriangles(const std::vector<text::GlyphQuad>& quads, ClientPoint origin, int atlasSide,
                          const std::array<float, 3>& color, std::vector<float>& vertices);

// The matrix (column-major) that maps client pixels, y downwards, onto the whole viewport.
[[nodiscard]] std::array<float, 16> ClientProjection(int width, int height);

}  // namespace ogl::label
