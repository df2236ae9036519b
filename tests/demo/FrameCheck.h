// The picture check of CubePicture.h as GoogleTest failures, for the X11 tests.
#pragma once

#include <vector>

#include "CubePicture.h"

namespace demotest {

// Adds one test failure per fault that CubePictureFaults finds.
void ExpectCubePicture(const Image& frame, double cubeAngle, const std::vector<Rgb>& segmentColours);

}  // namespace demotest
