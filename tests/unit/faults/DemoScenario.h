// Runs the demo program (the steps of demo/main.cpp through plat::RunApplication) on the
// testing backend and the recording OpenGL, with faults injected, and closes its main window
// after a while of animation. Reports the exit status, the message boxes and the handles that
// the window system held while the loop ran and after the program had ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/testing/TestingBackend.h"

namespace faults {

// The demo's program body with its own form, or with one of the faulty forms.
void DemoProgram();
void DemoProgramWithRaisingFormCreate();
void DemoProgramWithRaisingPaint();
void DemoProgramWithoutDescription();

// The milliseconds of animation after which the main window is asked to close.
inline constexpr unsigned kCloseAt = 200;

struct Fault {
  plat::testing::Display display = plat::testing::Display::TrueColor();
  plat::testing::Failures failures{};
  bool refusePaletteBlock = false;  // the allocation of the view's palette block fails
  void (*program)() = &DemoProgram;
};

// The window system's books just before the close request.
struct RunningState {
  int windows = 0;
  int deviceContexts = 0;
  int contexts = 0;
  int palettes = 0;
  int timers = 0;
  plat::HGLRC currentContext = 0;
  int viewPixelFormat = 0;
  int viewPaints = 0;
  int swaps = 0;
  int angleWhenShown = 0;
  int angleAtClose = 0;
};

struct Outcome {
  int exitStatus = -1;
  std::vector<std::string> messageBoxes;
  std::optional<RunningState> running;  // none when the loop never ran
  bool paletteBlockRefused = false;
  bool form1Cleared = false;
  // What was still there after RunApplication returned.
  int windowsLeft = 0;
  int deviceContextsLeft = 0;
  int contextsLeft = 0;
  int palettesLeft = 0;
  int timersLeft = 0;
};

Outcome RunDemo(const Fault& fault);

// Runs the demo once more and gives the number of operator-new blocks that it left behind,
// the testing backend's own books included (the backend is destroyed before counting).
long HeapBlocksLeftBy(const Fault& fault);

}  // namespace faults
