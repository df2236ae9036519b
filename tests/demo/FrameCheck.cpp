// Pixels near an edge of the outline, of a face or of the segment are left out: there the
// rasteriser's rounding decides, not the scene.
#include "FrameCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "CubeScene.h"

namespace demotest {
namespace {

constexpr double kOutlineMargin = 1.5;  // pixels
constexpr double kFaceMargin = 2.0;
constexpr double kSegmentMargin = 2.5;
constexpr double kColourTolerance = 2.0;  // of 255
constexpr int kReportedMismatches = 5;
const xprobe::Rgb kBackground{0, 128, 0};

double DistanceToSegment(PicturePoint p, PicturePoint a, PicturePoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  const double t = lengthSquared == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Distance to the border of a convex polygon: negative inside, positive outside.
template <class Polygon>
double SignedDistance(PicturePoint p, const Polygon& polygon) {
  double nearest = INFINITY;
  bool left = false;
  bool right = false;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const PicturePoint a = polygon[i];
    const PicturePoint b = polygon[(i + 1) % polygon.size()];
    const double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    left = left || side > 0;
    right = right || side < 0;
    nearest = std::min(nearest, DistanceToSegment(p, a, b));
  }
  return left && right ? nearest : -nearest;
}

bool WithinSpan(int value, double a, double b, double c, double d) {
  return value >= std::min({a, b, c, d}) - kColourTolerance && value <= std::max({a, b, c, d}) + kColourTolerance;
}

bool ShowsFace(xprobe::Rgb pixel, const VisibleFace& face) {
  const auto& k = face.cornerColours;
  return WithinSpan(pixel.red, k[0].red, k[1].red, k[2].red, k[3].red) &&
         WithinSpan(pixel.green, k[0].green, k[1].green, k[2].green, k[3].green) &&
         WithinSpan(pixel.blue, k[0].blue, k[1].blue, k[2].blue, k[3].blue);
}

std::string Describe(int x, int y, xprobe::Rgb pixel, const char* expected) {
  std::ostringstream text;
  text << "pixel (" << x << ", " << y << ") is (" << pixel.red << ", " << pixel.green << ", " << pixel.blue
       << "), expected " << expected;
  return text.str();
}

void ExpectSegmentNear(const Image& frame, const CubeView& view, PicturePoint p,
                       const std::vector<xprobe::Rgb>& colours) {
  ASSERT_GT(SignedDistance(p, view.outline), kSegmentMargin) << "the probe point must lie outside the cube";
  bool found = false;
  for (int y = static_cast<int>(p.y) - 2; y <= static_cast<int>(p.y) + 2; ++y) {
    for (int x = static_cast<int>(p.x) - 2; x <= static_cast<int>(p.x) + 2; ++x) {
      if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
      found = found || std::find(colours.begin(), colours.end(), frame.At(x, y)) != colours.end();
    }
  }
  EXPECT_TRUE(found) << "no pixel of the segment's colour within 2 pixels of (" << p.x << ", " << p.y << ")";
}

}  // namespace

void ExpectCubePicture(const Image& frame, double cubeAngle, const std::vector<xprobe::Rgb>& segmentColours) {
  SCOPED_TRACE("cube at " + std::to_string(cubeAngle) + " degrees");
  const CubeView view = ViewCube(cubeAngle, frame.width, frame.height);
  ASSERT_EQ(view.faces.size(), 3U) << "the camera looks down at three faces of the turned cube";

  int background = 0;
  int mismatches = 0;
  std::vector<int> facePixels(view.faces.size(), 0);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const PicturePoint centre{x + 0.5, y + 0.5};
      if (DistanceToSegment(centre, view.segmentStart, view.segmentEnd) <= kSegmentMargin) continue;
      const xprobe::Rgb pixel = frame.At(x, y);
      if (SignedDistance(centre, view.outline) > kOutlineMargin) {
        ++background;
        if (pixel != kBackground && ++mismatches <= kReportedMismatches) {
          ADD_FAILURE() << Describe(x, y, pixel, "the background (0, 128, 0)");
        }
        continue;
      }
      for (std::size_t f = 0; f < view.faces.size(); ++f) {
        if (SignedDistance(centre, view.faces[f].corners) >= -kFaceMargin) continue;
        ++facePixels[f];
        if (!ShowsFace(pixel, view.faces[f]) && ++mismatches <= kReportedMismatches) {
          ADD_FAILURE() << Describe(x, y, pixel, ("a colour of face " + std::to_string(f)).c_str());
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(background, frame.width * frame.height / 2);
  for (std::size_t f = 0; f < facePixels.size(); ++f) EXPECT_GT(facePixels[f], 200) << "face " << f;

  ExpectSegmentNear(frame, view, ProjectWorldPoint(20, 20, 0, frame.width, frame.height), segmentColours);
}

}  // namespace demotest
