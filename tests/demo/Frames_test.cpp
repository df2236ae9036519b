// The first frames, read from the back buffer just before their swaps: the cube at 45
// degrees on the first, ten degrees further on the eleventh (one frame per tick).
#include <gtest/gtest.h>

#include "FrameCheck.h"
#include "RunningDemo.h"

namespace demotest {
namespace {

using DemoFrames = RunningDemo;

TEST_F(DemoFrames, FirstFrameShowsTheCubeAt45Degrees) {
  const auto frame = Frame(1);
  ASSERT_TRUE(frame) << Demo().Output();
  EXPECT_EQ(frame->width, 297);
  EXPECT_EQ(frame->height, 249);
  ExpectCubePicture(*frame, 45, {kWhiteSegment, kUntrackedSegment});
}

TEST_F(DemoFrames, EleventhFrameShowsTheCubeTenDegreesFurther) {
  const auto first = Frame(1);
  const auto eleventh = Frame(11);
  ASSERT_TRUE(first && eleventh) << Demo().Output();
  EXPECT_NE(*first, *eleventh);
  ExpectCubePicture(*eleventh, 55, {kWhiteSegment});
}

}  // namespace
}  // namespace demotest
