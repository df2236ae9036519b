// The orientation gizmo's geometry, apart from any GL: where the ends of the world's axes fall
// in a corner of the client area for a camera's rotation, the lines that draw the axes and
// their labels, which end a click hits, and the camera turn that looks along an end.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "OrbitPose.h"
#include "platform/Export.h"

namespace ogl::gizmo {

// The corner of the client area the gizmo sits in.
enum TCorner : unsigned char { gcBottomLeft, gcBottomRight, gcTopLeft, gcTopRight };

// Where the gizmo is drawn: its square's side in pixels in `corner` of a client area of
// `width` by `height` pixels.
struct Layout {
  TCorner corner = gcBottomLeft;
  double side = 80.0;
  int width = 1;
  int height = 1;
};

// One end of a world axis: the axis (0 X, 1 Y, 2 Z) and its sign.
struct End {
  int axis = 0;
  bool negative = false;
  friend bool operator==(const End&, const End&) = default;
};

// An end as drawn, in client pixels from the top-left corner, y downwards.
struct ScreenEnd {
  End end;
  double tipX, tipY;      // where the axis' line ends
  double labelX, labelY;  // the centre of its label, which a click hits
  double depth;           // towards the viewer: the nearer end is drawn over the farther
};

// A line in client pixels and its colour (red, green, blue, 0 to 1).
struct Line {
  float x0, y0, x1, y1;
  std::array<float, 3> color;
};

// The six ends for a camera whose eye's axes are `eye` (the camera's rotation alone), farthest
// first.
[[nodiscard]] OGLSCENE_API std::vector<ScreenEnd> ScreenEnds(const orbit::EyeAxes& eye, const Layout& layout);
// The lines that draw them: each axis from the centre, a letter at a positive end, a small
// square at a negative one, the farthest first so that nearer ones lie over them.
[[nodiscard]] OGLSCENE_API std::vector<Line> Lines(const std::vector<ScreenEnd>& ends, const Layout& layout);
// The end whose label is under client point (x, y), the nearest to the viewer where two are;
// none elsewhere.
[[nodiscard]] OGLSCENE_API std::optional<End> EndAt(const std::vector<ScreenEnd>& ends, const Layout& layout, double x,
                                                    double y);

// A camera's yaw and pitch in degrees, in the camera controller's terms.
struct Turn {
  double yaw;
  double pitch;
};
// The turn that looks from `end` towards the centre: from +X the camera looks along -X. Seen
// from +Y or -Y the yaw is left open, and `yaw` is kept.
[[nodiscard]] OGLSCENE_API Turn LookingFrom(const End& end, double yaw);

}  // namespace ogl::gizmo
