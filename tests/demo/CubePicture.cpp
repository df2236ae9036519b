// Pixels near an edge of the outline, of a face or of the segment are left out: there the
// rasteriser's rounding decides, not the scene.
#include "CubePicture.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "CubeScene.h"

namespace demotest {
namespace {

// Judges a frame by geometry first and colour second. CubePictureFaults has ViewCube compute where
// the cube and the segment should appear, then PixelSurvey sorts each pixel into background, face
// or undecided and compares its colour, and SegmentFaults looks for the segment near one probe
// point. The view is computed from the frame's own width and height, so both use the same pixel
// coordinates. Faults are gathered as sentences, but a wrong number of visible faces ends the
// check early.
constexpr double kOutlineMargin = 1.5;  // pixels
constexpr double kFaceMargin = 2.0;
constexpr double kSegmentMargin = 2.5;
constexpr double kColourTolerance = 2.0;  // of 255
constexpr int kReportedMismatches = 5;
constexpr int kFacePixelsAtLeast = 200;
const Rgb kBackground{0, 128, 0};

// Projects p onto the line through a and b and clamps the result to the segment. For p (5, 3), a
// (0, 0), b (4, 0), t is 20 / 16 = 1.25, clamped to 1, so the distance is measured from b: about
// 3.16. When a equals b, t is 0, which avoids a division by zero.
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
    // The sign tells on which side of edge a-b the point lies. Inside a convex polygon the signs
    // agree, whichever way the corners run; mixed signs mean outside. In the square from (0, 0) to
    // (10, 10), the point (5, 3) gives -3 and (5, -3) gives 3.
    const double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    left = left || side > 0;
    right = right || side < 0;
    nearest = std::min(nearest, DistanceToSegment(p, a, b));
  }
  return left && right ? nearest : -nearest;
}

// The four values may come in any order. With corner values from 229.5 to 242.25, whole channel
// values from 228 to 244 pass.
bool WithinSpan(int value, double a, double b, double c, double d) {
  return value >= std::min({a, b, c, d}) - kColourTolerance && value <= std::max({a, b, c, d}) + kColourTolerance;
}

bool ShowsFace(Rgb pixel, const VisibleFace& face) {
  const auto& k = face.cornerColours;
  return WithinSpan(pixel.red, k[0].red, k[1].red, k[2].red, k[3].red) &&
         WithinSpan(pixel.green, k[0].green, k[1].green, k[2].green, k[3].green) &&
         WithinSpan(pixel.blue, k[0].blue, k[1].blue, k[2].blue, k[3].blue);
}

std::string Describe(int x, int y, Rgb pixel, const std::string& expected) {
  std::ostringstream text;
  text << "pixel (" << x << ", " << y << ") is (" << pixel.red << ", " << pixel.green << ", " << pixel.blue
       << "), expected " << expected;
  return text.str();
}

// Walks the pixels clear of the segment: the background outside the outline, the faces well
// inside theirs; reports the first mismatches and how many there were in all.
class PixelSurvey {
 public:
  // Surveys the whole frame during construction, so Report has only to read the counts. Both
  // arguments are held by reference and must outlive the survey.
  PixelSurvey(const Image& frame, const CubeView& view) : frame_(frame), view_(view), facePixels_(view.faces.size()) {
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) Look(x, y);
    }
  }

  void Report(std::vector<std::string>& faults) const {
    faults.insert(faults.end(), mismatches_.begin(), mismatches_.end());
    if (mismatchCount_ > 0) faults.push_back(std::to_string(mismatchCount_) + " pixels in all differ");
    // The counts follow from the computed geometry, whatever the pixels' colours, so these checks
    // catch a survey that covered too little to prove anything. Exactly half the frame is still a
    // fault.
    if (background_ <= frame_.width * frame_.height / 2) {
      faults.push_back("only " + std::to_string(background_) + " pixels of background, not more than half");
    }
    for (std::size_t f = 0; f < facePixels_.size(); ++f) {
      if (facePixels_[f] <= kFacePixelsAtLeast) {
        faults.push_back("face " + std::to_string(f) + " covers " + std::to_string(facePixels_[f]) + " pixels only");
      }
    }
  }

 private:
  void Look(int x, int y) {
    // Pixel (x, y) covers a unit square, and its centre stands for it.
    const PicturePoint centre{x + 0.5, y + 0.5};
    // This comes first because the segment crosses the background, where its own colour would
    // count as a mismatch.
    if (DistanceToSegment(centre, view_.segmentStart, view_.segmentEnd) <= kSegmentMargin) return;
    const Rgb pixel = frame_.At(x, y);
    if (SignedDistance(centre, view_.outline) > kOutlineMargin) {
      ++background_;
      if (pixel != kBackground) Mismatch(Describe(x, y, pixel, "the background (0, 128, 0)"));
      return;
    }
    for (std::size_t f = 0; f < view_.faces.size(); ++f) {
      // Inside is negative, so a pixel counts only when it lies more than kFaceMargin within the
      // face. Pixels between this band and the outline's margin count for nothing.
      if (SignedDistance(centre, view_.faces[f].corners) >= -kFaceMargin) continue;
      ++facePixels_[f];
      if (!ShowsFace(pixel, view_.faces[f])) Mismatch(Describe(x, y, pixel, "a colour of face " + std::to_string(f)));
    }
  }

  void Mismatch(std::string what) {
    // Counting goes on after the stored sentences reach their limit, so the total stays right.
    if (++mismatchCount_ <= kReportedMismatches) mismatches_.push_back(std::move(what));
  }

  const Image& frame_;
  const CubeView& view_;
  int background_ = 0;
  int mismatchCount_ = 0;
  std::vector<std::string> mismatches_;
  std::vector<int> facePixels_;
};

std::vector<std::string> SegmentFaults(const Image& frame, const CubeView& view, const std::vector<Rgb>& colours) {
  // World (20, 20, 0) lies two thirds of the way from the origin to the light at (30, 30, 0).
  const PicturePoint p = ProjectWorldPoint(20, 20, 0, frame.width, frame.height);
  // On or beside the cube, a matching colour would not prove that the segment was drawn.
  if (SignedDistance(p, view.outline) <= kSegmentMargin) return {"the segment's probe point lies on the cube"};
  // Searches a 5 by 5 square, clipped to the frame: p.x = 100.7 gives columns 98 to 102. One
  // matching pixel is enough.
  for (int y = static_cast<int>(p.y) - 2; y <= static_cast<int>(p.y) + 2; ++y) {
    for (int x = static_cast<int>(p.x) - 2; x <= static_cast<int>(p.x) + 2; ++x) {
      if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
      if (std::find(colours.begin(), colours.end(), frame.At(x, y)) != colours.end()) return {};
    }
  }
  std::ostringstream text;
  text << "no pixel of the segment's colour within 2 pixels of (" << p.x << ", " << p.y << ")";
  return {text.str()};
}

}  // namespace

std::vector<std::string> CubePictureFaults(const Image& frame, double cubeAngle,
                                           const std::vector<Rgb>& segmentColours) {
  const CubeView view = ViewCube(cubeAngle, frame.width, frame.height);
  // At angle 0, for instance, only the front and the top face the camera, and the check stops
  // here.
  if (view.faces.size() != 3) {
    return {"the camera should look down at three faces of the turned cube, not " + std::to_string(view.faces.size())};
  }
  std::vector<std::string> faults;
  PixelSurvey(frame, view).Report(faults);
  for (std::string& fault : SegmentFaults(frame, view, segmentColours)) faults.push_back(std::move(fault));
  return faults;
}

}  // namespace demotest
