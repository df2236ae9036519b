// The demo built with CullFace = cfBack: every face of the cube runs counter-clockwise seen
// from outside, so dropping the back faces changes nothing that can be seen.
#include <gtest/gtest.h>

#include "DemoRun.h"
#include "FrameCheck.h"

namespace demotest {
namespace {

std::optional<Image> FirstFrameOf(const std::string& executable) {
  DemoRun run(executable, "1");
  if (!run.WaitForSwaps(1, std::chrono::seconds(10))) {
    ADD_FAILURE() << executable << " drew no frame: " << run.Output();
    return std::nullopt;
  }
  return run.Capture(1);
}

TEST(CullBackDemo, FirstFrameIsTheSamePicture) {
  const auto plain = FirstFrameOf(DemoExecutable());
  const auto culled = FirstFrameOf(CullBackDemoExecutable());
  ASSERT_TRUE(plain && culled);
  EXPECT_TRUE(*plain == *culled);
  const ExpectedFrame& first = kFirstFrames[0];
  ExpectCubePicture(*culled, first.cubeAngle, first.segmentColours);
}

}  // namespace
}  // namespace demotest
