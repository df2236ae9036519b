// The viewer under test and the picture test.
#include "ViewerProgram.h"

#include <cstdlib>
#include <stdexcept>

namespace viewertest {

// Finds the viewer through the environment, throwing on an empty value as on an unset one, and
// measures a picture by counting the pixels unequal to kBackground, with no tolerance.
std::string ViewerExecutable() {
  const char* path = std::getenv("OGL_TEST_VIEWER");
  if (path == nullptr || *path == '\0') throw std::runtime_error("OGL_TEST_VIEWER is not set");
  return path;
}

int PixelsOffTheBackground(const demotest::Image& frame) {
  int count = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (frame.At(x, y) != kBackground) ++count;
    }
  }
  return count;
}

}  // namespace viewertest
