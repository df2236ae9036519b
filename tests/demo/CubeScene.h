// What the demo's first frames should look like, computed independently of the program:
// the camera of the demo window (position (0, 20, 60), turned 15 degrees about X, a vertical
// field of view of 55 degrees, clipping at 0.1 and 100), the orange cube of edge 20 turned
// about Y, the positional light at (30, 30, 0) and the segment drawn to it.
#pragma once

#include <array>
#include <vector>

namespace demotest {

// A point of the picture: x to the right, y down, in pixels from the top-left corner.
struct PicturePoint {
  double x = 0;
  double y = 0;
};

// A colour with channels 0 to 255, before rounding.
struct Colour {
  double red = 0;
  double green = 0;
  double blue = 0;
};

struct VisibleFace {
  std::array<PicturePoint, 4> corners;
  std::array<Colour, 4> cornerColours;  // lit by the fixed-function lighting equation
};

struct CubeView {
  std::vector<VisibleFace> faces;     // the front-facing faces
  std::vector<PicturePoint> outline;  // the cube's outline, a convex polygon
  PicturePoint segmentStart;          // the origin
  PicturePoint segmentEnd;            // the light's position
};

// The scene as a view of `width` by `height` pixels shows it with the cube turned by
// `cubeAngle` degrees.
CubeView ViewCube(double cubeAngle, int width, int height);

// Where a world point (not turned with the cube) appears in that view.
PicturePoint ProjectWorldPoint(double x, double y, double z, int width, int height);

}  // namespace demotest
