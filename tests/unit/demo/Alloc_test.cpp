// Steady-state frames of the demo allocate nothing: the window is built, shown and run on
// the testing backend and the recording OpenGL with the call log off, and then a stretch of
// ticks and paints is counted through a replaced global operator new.
#include <gtest/gtest.h>

#include "AllocationHook.h"
#include "Dif.h"
#include "TestingEnvironment.h"
#include "recording_gl/RecordingGL.h"

namespace {

using dif::Form1;
using plat::testing::CallLog;

// Every frame of the demo closes seven glBegin/glEnd pairs: the light's segment and six faces.
constexpr int kPairsPerFrame = 7;

class SteadyStateAllocationTest : public plat::testing::TestingEnvironment {
 protected:
  SteadyStateAllocationTest() {
    plat::testing::ResetGLState();
    dif::CubeAngle = 0;
    application().CreateForm(Form1);
    Form1->Show();
  }

  static int Frames() { return plat::testing::BeginEndPairs() / kPairsPerFrame; }

  // Dispatches messages until `frames` more frames are drawn; the testing backend's clock
  // moves to the next tick whenever the loop waits.
  void RunFrames(int frames) {
    const int target = Frames() + frames;
    for (int messages = 0; Frames() < target && messages < 4 * frames; ++messages) backend().ProcessNextMessage();
    ASSERT_EQ(Frames(), target);
  }
};

TEST_F(SteadyStateAllocationTest, TicksAndFramesAllocateNothingOnceRunning) {
  CallLog::Instance().SetRecording(false);
  RunFrames(10);
  const int angle = dif::CubeAngle;
  const std::size_t before = plat::testing::Allocations();
  RunFrames(400);
  EXPECT_EQ(plat::testing::Allocations() - before, 0U);
  // One tick per frame: the angle went on by one degree for each, across the wrap at 360.
  EXPECT_EQ(dif::CubeAngle, (angle + 400) % 360);
}

// The same stretch with the log on: its entries are strings, so the counter must see them.
TEST_F(SteadyStateAllocationTest, TheCounterSeesAllocationsInTheSameLoop) {
  RunFrames(10);
  const std::size_t before = plat::testing::Allocations();
  RunFrames(10);
  EXPECT_GT(plat::testing::Allocations() - before, 0U);
}

}  // namespace
