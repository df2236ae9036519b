// The first frames, read from the back buffer just before their swaps: the cube at 45
// degrees on the first, ten degrees further on the eleventh (one frame per tick).
#include <gtest/gtest.h>

#include "FrameCheck.h"
#include "RunningDemo.h"

namespace demotest {
namespace {

using DemoFrames = RunningDemo;

TEST_F(DemoFrames, FirstFrameShowsTheCubeAt45Degrees) {
  const ExpectedFrame& expected = kFirstFrames[0];
  const auto frame = Frame(expected.swap);
  ASSERT_TRUE(frame) << Demo().Output();
  EXPECT_EQ(frame->width, 297);
  EXPECT_EQ(frame->height, 249);
  ExpectCubePicture(*frame, expected.cubeAngle, expected.segmentColours);
}

TEST_F(DemoFrames, EleventhFrameShowsTheCubeTenDegreesFurther) {
  const ExpectedFrame& expected = kFirstFrames[1];
  const auto first = Frame(1);
  const auto eleventh = Frame(expected.swap);
  ASSERT_TRUE(first && eleventh) << Demo().Output();
  EXPECT_NE(*first, *eleventh);
  ExpectCubePicture(*eleventh, expected.cubeAngle, expected.segmentColours);
}

}  // namespace
}  // namespace demotest
