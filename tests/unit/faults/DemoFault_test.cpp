// The demo under every fault that its window system, its memory or its own handlers can
// throw at it: what the user sees, the exit status, and that no window, device context,
// rendering context, palette, timer or heap block outlives the program.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DemoScenario.h"
#include "FaultyForms.h"

namespace faults {
namespace {

using plat::testing::Display;
using plat::testing::Failures;

// How many of the view's paint requests ended in a presented frame.
enum class Frames { All, AllButTheFirst, None };

struct FaultCase {
  const char* name;
  Fault fault;
  int exitStatus;
  std::vector<std::string> messageBoxes;
  // The books while the loop ran; the rows whose program ends in start-up have no loop.
  bool loopRuns;
  int contexts;
  int deviceContexts;
  int palettes;
  int viewPixelFormat;
  Frames frames;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

Fault WithFailures(Failures failures, Display display = Display::TrueColor()) {
  return Fault{.display = display, .failures = failures};
}

const FaultCase kCases[] = {
    {"NoFault", Fault{}, 0, {}, true, 1, 1, 0, 1, Frames::All},
    {"NoFaultOnAPaletteDisplay", Fault{.display = Display::Palette332()}, 0, {}, true, 1, 1, 1, 1, Frames::All},
    // The view keeps its window without a context: the ticks go on, no frame is drawn.
    {"GetDCFails", WithFailures({.getDC = true}), 0, {}, true, 0, 0, 0, 0, Frames::None},
    {"CreateContextFails", WithFailures({.createContext = true}), 0, {}, true, 0, 0, 0, 1, Frames::None},
    // The palette that SetupPalette built stays until the window is destroyed.
    {"CreateContextFailsOnAPaletteDisplay",
     WithFailures({.createContext = true}, Display::Palette332()),
     0,
     {},
     true,
     0,
     0,
     1,
     1,
     Frames::None},
    {"MakeCurrentFails", WithFailures({.makeCurrent = true}), 0, {}, true, 1, 1, 0, 1, Frames::None},
    // Their results are not tested: the context is made all the same and frames are drawn.
    {"ChoosePixelFormatFails", WithFailures({.choosePixelFormat = true}), 0, {}, true, 1, 1, 0, 0, Frames::All},
    {"SetPixelFormatFails", WithFailures({.setPixelFormat = true}), 0, {}, true, 1, 1, 0, 0, Frames::All},
    {"PaletteBlockCannotBeAllocated",
     Fault{.display = Display::Palette332(), .refusePaletteBlock = true},
     0,
     {},
     true,
     0,
     0,
     0,
     0,
     Frames::None},
    {"CreatePaletteFails",
     WithFailures({.createPalette = true}, Display::Palette332()),
     0,
     {},
     true,
     1,
     1,
     0,
     1,
     Frames::All},
    // The raising frame is not presented; the error report shows it and the loop goes on.
    {"OnPaintRaises",
     Fault{.program = &DemoProgramWithRaisingPaint},
     0,
     {kPaintError},
     true,
     1,
     1,
     0,
     1,
     Frames::AllButTheFirst},
    {"FormCreateRaises",
     Fault{.program = &DemoProgramWithRaisingFormCreate},
     0,
     {kCreateError},
     true,
     1,
     1,
     0,
     1,
     Frames::All},
    // Start-up fails: the half-built window is destroyed and the program ends with status 1.
    {"TimerCannotBeObtained",
     WithFailures({.setTimer = true}),
     1,
     {"Not enough timers available"},
     false,
     0,
     0,
     0,
     0,
     Frames::None},
    {"DescriptionIsMissing",
     Fault{.program = &DemoProgramWithoutDescription},
     1,
     {"Resource TUNDESCRIBEDFORM1 not found"},
     false,
     0,
     0,
     0,
     0,
     Frames::None},
};

class DemoFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DemoFaultTest, EndsAsDocumentedAndLeavesNothingBehind) {
  const FaultCase& c = GetParam();
  const Outcome outcome = RunDemo(c.fault);

  EXPECT_EQ(outcome.exitStatus, c.exitStatus);
  EXPECT_EQ(outcome.messageBoxes, c.messageBoxes);
  EXPECT_EQ(outcome.paletteBlockRefused, c.fault.refusePaletteBlock);

  ASSERT_EQ(outcome.running.has_value(), c.loopRuns);
  if (c.loopRuns) {
    const RunningState& running = *outcome.running;
    EXPECT_EQ(running.windows, 2);
    EXPECT_EQ(running.contexts, c.contexts);
    EXPECT_EQ(running.deviceContexts, c.deviceContexts);
    EXPECT_EQ(running.palettes, c.palettes);
    EXPECT_EQ(running.timers, 1);
    EXPECT_EQ(running.viewPixelFormat, c.viewPixelFormat);
    // Every frame, drawn or not, releases the context.
    EXPECT_EQ(running.currentContext, 0U);
    // The animation goes on, with or without frames.
    EXPECT_GT(running.angleAtClose, running.angleWhenShown);
    ASSERT_GT(running.viewPaints, 1);
    const int expectedSwaps = c.frames == Frames::All              ? running.viewPaints
                              : c.frames == Frames::AllButTheFirst ? running.viewPaints - 1
                                                                   : 0;
    EXPECT_EQ(running.swaps, expectedSwaps);
  } else if (c.fault.program == &DemoProgram) {
    // The program's reference to its main window does not outlive the failed creation.
    EXPECT_TRUE(outcome.form1Cleared);
  }

  EXPECT_EQ(outcome.windowsLeft, 0);
  EXPECT_EQ(outcome.deviceContextsLeft, 0);
  EXPECT_EQ(outcome.contextsLeft, 0);
  EXPECT_EQ(outcome.palettesLeft, 0);
  EXPECT_EQ(outcome.timersLeft, 0);
  // The first run above made whatever the library keeps for good; a second leaves nothing.
  EXPECT_EQ(HeapBlocksLeftBy(c.fault), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, DemoFaultTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
}  // namespace faults
