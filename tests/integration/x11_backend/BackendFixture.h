// Shared pieces of the X11 backend check: a recording window sink, counting timers, a second
// X client that looks at the backend's windows from outside, and the test fixture.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"

// X11 and GLX last, for every file of the check: their macros (None, Bool, Status) break
// GoogleTest when they come first.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "XProbe.h"

namespace x11check {

using namespace std::chrono_literals;
using plat::HDC;
using plat::HWND;

// Records what the backend tells a window, in one journal shared by several windows.
class RecordingSink : public plat::WindowSink {
 public:
  RecordingSink(plat::Backend& backend, std::string name, std::vector<std::string>& journal)
      : backend_(backend), name_(std::move(name)), journal_(journal) {}

  void Created(HWND window) override;
  void Destroying() override;
  void Destroyed() override;
  void PaintRequested() override;
  void EraseBackground(HDC dc) override;
  void CloseRequested() override;
  bool PaletteChanged(bool foreground) override;
  void BoundsChanged(int left, int top, int width, int height) override;

  HWND handle = 0;
  int paints = 0;
  int erases = 0;
  int closes = 0;
  // false: the sink ignores paint requests instead of bracketing them.
  bool paintsItself = true;
  // When set, an erase fills the client area with this colour.
  std::optional<plat::TColor> eraseColor;
  std::vector<plat::TRect> bounds;  // from BoundsChanged, as left, top, right, bottom
  HDC dcWhileDestroying = 0;

 private:
  void Log(const char* event) { journal_.push_back(name_ + "." + event); }

  plat::Backend& backend_;
  std::string name_;
  std::vector<std::string>& journal_;
};

// Counts ticks and, when told to, does something on each.
class CountingTimer : public plat::TimerSink {
 public:
  void Tick() override;

  int ticks = 0;
  std::vector<std::chrono::steady_clock::time_point> times;
  std::function<void()> onTick;
};

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
void PrintTo(const Rgb& rgb, std::ostream* out);

// Queries through another X connection, as any client of the server could make them.
[[nodiscard]] Rgb PixelAt(Display* display, Window window, int x, int y);
// A GLX attribute of the window's visual; -1 when it has none.
[[nodiscard]] int GLConfigOf(Display* display, Window window, int attribute);
[[nodiscard]] Window ParentOf(Display* display, Window window);
// The one child window of `window` (a view's GL window), or None.
[[nodiscard]] Window OnlyChildOf(Display* display, Window window);
// Whether `child` is a child of `parent`; asks nothing of `child`, which may not exist yet.
[[nodiscard]] bool IsChildOf(Display* display, Window child, Window parent);
// The top-level window with this WM_NAME, or None.
[[nodiscard]] Window FindTopLevel(Display* display, const std::string& name);
// What the view asks for on a true-colour display.
[[nodiscard]] plat::PixelFormatDescriptor ViewRequest();

// Collects what the process writes to standard error while it lives.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  // Everything written so far.
  const std::string& Text();

 private:
  int saved_ = -1;
  int readEnd_ = -1;
  std::string text_;
};

class X11BackendTest : public ::testing::Test {
 protected:
  // The backend exists from construction on, so that members of derived fixtures can bind
  // to it.
  X11BackendTest() : backend_(plat::CreateSystemBackend()) {}
  void SetUp() override;
  void TearDown() override;

  HWND CreateTopLevel(RecordingSink& sink, const std::string& caption = "Form1");
  HWND CreateChild(HWND parent, RecordingSink& sink, plat::TRect bounds, std::uint32_t classStyle, bool visible = true);
  // Runs the loop until `done` holds or `limit` has passed; a timer of its own keeps the
  // loop returning. Returns whether `done` held.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 3000ms);
  // Runs the loop until the server has the window and its parent has it as a child.
  void WaitUntilOnServer(HWND window, HWND parent = 0);
  // Shows a window and runs the loop until its first paint has been handled.
  void ShowAndWaitForPaint(RecordingSink& sink);

  std::unique_ptr<plat::Backend> backend_;
  Display* observer_ = nullptr;
  std::vector<std::string> journal_;
};

}  // namespace x11check
