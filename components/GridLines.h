// The lines of a ground grid on the XZ plane through the origin, as pairs of vertices, and how
// a line fades with its distance from the camera. Pure arithmetic: both of the grid's drawing
// paths, fixed-function and core profile, draw what these give.
#pragma once

#include <array>
#include <vector>

#include "platform/Types.h"

namespace ogl::grid {

// At most this many cells on each side of the origin, so that a tiny spacing on a large extent
// cannot ask for millions of lines.
inline constexpr int kMaxCellsPerSide = 500;
// A fading line is cut into at most this many pieces, each faded at its ends.
inline constexpr int kMaxPiecesPerLine = 8;

// One end of a piece of line, at height 0.
struct Vertex {
  float x;     // along the world's X axis
  float z;     // along its Z axis
  bool major;  // on a major line
};

// What decides the lines: the distance between neighbours, every how many a major one (0:
// none), half the grid's side, and whether the lines are cut into pieces to fade.
struct Shape {
  float spacing;   // between neighbouring lines, above 0
  int majorEvery;  // every how many lines from the origin's a major one; 0 for none
  float extent;    // half the side of the square
  bool pieces;     // cut each line into pieces, to fade along it
};

// The lines at the multiples of `spacing` within `extent` in X and in Z, each running between
// the outermost ones, so that the grid is a square of whole cells; the lines through the origin
// and every `majorEvery`-th from them are major. Minor lines come first, so that a major line
// lies over the minor ones it crosses. Empty when the extent is below one spacing.
std::vector<Vertex> LineVertices(const Shape& shape);

// The opacity at `distance` from the camera: 1 at the camera, falling linearly to 0 at
// `fadeDistance` and beyond.
[[nodiscard]] float FadeAlpha(double distance, float fadeDistance);

// A colour's red, green and blue as OpenGL components in [0, 1]; the top byte is ignored.
[[nodiscard]] std::array<float, 3> ColorOf(plat::TColor color);

}  // namespace ogl::grid
