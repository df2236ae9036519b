// Each fault becomes a failure of its own, under a trace that names the cube's angle.
#include "FrameCheck.h"

#include <gtest/gtest.h>

namespace demotest {

void ExpectCubePicture(const Image& frame, double cubeAngle, const std::vector<Rgb>& segmentColours) {
  SCOPED_TRACE("cube at " + std::to_string(cubeAngle) + " degrees");
  for (const std::string& fault : CubePictureFaults(frame, cubeAngle, segmentColours)) ADD_FAILURE() << fault;
}

}  // namespace demotest
