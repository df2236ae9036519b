// Exact colours: the programs draw flat colours with no blending, so a pixel of the marker
// or a background has exactly its colour.
#include "ScenePictures.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace userprograms {
namespace {

const demotest::Rgb kMarker{255, 0, 255};

}  // namespace

std::optional<Centre> MarkerCentre(const demotest::Image& picture, const demotest::Box& box) {
  double sumX = 0;
  double sumY = 0;
  int count = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      if (picture.At(x, y) != kMarker) continue;
      sumX += x;
      sumY += y;
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  return Centre{sumX / count, sumY / count};
}

int DifferingPixels(const demotest::Image& a, const demotest::Image& b, const demotest::Box& box) {
  int differing = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) differing += a.At(x, y) != b.At(x, y) ? 1 : 0;
  }
  return differing;
}

std::string Difference(const demotest::Image& a, const demotest::Image& b) {
  std::ostringstream text;
  if (a.width != b.width || a.height != b.height) {
    text << a.width << " by " << a.height << " against " << b.width << " by " << b.height;
    return text.str();
  }
  int left = a.width;
  int top = a.height;
  int right = -1;
  int bottom = -1;
  int differing = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.At(x, y) == b.At(x, y)) continue;
      ++differing;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  text << differing << " pixels differ";
  if (differing > 0) text << ", within (" << left << ", " << top << ") to (" << right << ", " << bottom << ")";
  return text.str();
}

std::string Keep(const demotest::Image& picture, const std::string& name) {
  const char* folder = std::getenv("OGL_TEST_PICTURES");
  if (folder == nullptr || *folder == '\0') return "";
  const std::string path = std::string(folder) + "/" + name + ".ppm";
  return demotest::WritePpm(path, picture) ? path : "";
}

}  // namespace userprograms
