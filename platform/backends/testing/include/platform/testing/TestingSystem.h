// The system that the testing backend simulates, shared by all its windows: the manual
// clock, the screen and the frame a window manager gives, the failures a test asks for, the
// message boxes shown, and the display's OpenGL (TestingGL). A test reaches it through the
// backend, which derives from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Backend.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/TestingGL.h"

namespace plat::testing {

// What the display reports as its pixel format number 1.
struct Display {
  PixelFormatDescriptor format;
  static Display TrueColor();
  // An 8-bit palette-managed display with the given bit counts and shifts.
  static Display Palette8(std::uint8_t redBits, std::uint8_t redShift, std::uint8_t greenBits, std::uint8_t greenShift,
                          std::uint8_t blueBits, std::uint8_t blueShift);
  static Display Palette332() { return Palette8(3, 0, 3, 3, 2, 6); }
};

// Calls that a test makes fail.
struct Failures {
  bool createWindow = false;
  bool getDC = false;
  bool choosePixelFormat = false;
  bool setPixelFormat = false;
  bool createPalette = false;
  bool createContext = false;
  bool makeCurrent = false;
  bool setTimer = false;
};

// The screen: its resolution and rectangle, and the borders (left, top, right, bottom)
// that a window manager puts round the top-level windows made from now on.
struct SimulatedScreen {
  int dpi = 96;
  TRect area{0, 0, 1024, 768};
  TRect frame{};
};

class TestingSystem {
 public:
  explicit TestingSystem(const Display& display) : gl_(display.format, failures_) {}

  // The manual clock, in milliseconds. The loop moves it when it waits; a test moves it to
  // stand for time spent inside a handler.
  [[nodiscard]] std::uint64_t Now() const { return clock_.Now(); }
  void Advance(std::uint64_t milliseconds) { clock_.Advance(milliseconds); }
  // Runs `action` while the loop waits, once the clock reaches `time`.
  void At(std::uint64_t time, std::function<void()> action) { clock_.At(time, std::move(action)); }
  // How often the loop went to sleep.
  [[nodiscard]] int Waits() const { return clock_.Waits(); }

  // The window manager's frame for the top-level windows made from now on; none at first.
  void SetFrame(const TRect& frame) { screen_.frame = frame; }
  // The display's resolution, screen and largest frame (96, 1024 by 768, 16384 by 16384).
  void SetScreen(int dpi, const TRect& screen) {
    screen_.dpi = dpi;
    screen_.area = screen;
  }
  void SetMaxDrawableSize(TSize size) { gl_.SetMaxDrawableSize(size); }

  Failures& Fail() { return failures_; }
  [[nodiscard]] const std::vector<std::string>& MessageBoxes() const { return messageBoxes_; }
  [[nodiscard]] const PixelFormatDescriptor& LastChosenFormat() const { return gl_.LastChosenFormat(); }

  // The display's OpenGL and what was asked of it through the attribute-list operations.
  GLLimits& Limits() { return gl_.Limits(); }
  [[nodiscard]] int LiveContexts() const { return gl_.LiveContexts(); }
  [[nodiscard]] HGLRC CurrentContext() const { return gl_.CurrentContext(); }
  [[nodiscard]] const std::vector<int>& LastFormatRequest() const { return gl_.LastFormatRequest(); }
  [[nodiscard]] const std::vector<int>& LastContextRequest() const { return gl_.LastContextRequest(); }
  [[nodiscard]] const GLFormat* Format(int format) const { return gl_.Format(format); }
  [[nodiscard]] const GLContext* Context(HGLRC context) const { return gl_.Context(context); }
  // Makes `proc` the entry point that wglGetProcAddress gives for `name`.
  void DefineProc(const std::string& name, GLProc proc) { gl_.DefineProc(name, proc); }

 protected:
  // For the backend's own calls.
  ManualClock& Clock() { return clock_; }
  [[nodiscard]] const SimulatedScreen& ScreenNow() const { return screen_; }
  TestingGL& GL() { return gl_; }
  [[nodiscard]] const TestingGL& GL() const { return gl_; }
  void KeepMessageBox(std::string_view text) { messageBoxes_.emplace_back(text); }

 private:
  ManualClock clock_;
  SimulatedScreen screen_;
  Failures failures_;
  TestingGL gl_;
  std::vector<std::string> messageBoxes_;
};

}  // namespace plat::testing
