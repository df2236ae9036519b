// The desktop a user program runs on, as a person meets it: what the screen shows of the
// program, and the keyboard, the mouse and the window's frame. One kind per window system
// that takes a test's input: X11 (Xvfb, with a window manager or without, Wine's windows
// too) and Wayland (the private weston with the tests' control module).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "Image.h"

namespace userprograms {

struct Point {
  int x = 0;
  int y = 0;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Waits until the window with this title shows; false at the deadline.
  virtual bool WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) = 0;
  // What the screen shows: on X11 the window's client area (Wine's windows too); on Wayland,
  // where a program's window may be anywhere and its parts reach outside it, the screen below
  // the shell's panel. Nothing when no picture can be had.
  virtual std::optional<demotest::Image> Look() = 0;
  // Whether Look() is exactly the client area, so that its size is the client size.
  [[nodiscard]] virtual bool LooksAtClientArea() const = 0;
  // The key R, pressed and released.
  virtual void PressRedrawKey() = 0;
  // A left-button drag between two places of the client area, in steps, as a hand makes it.
  virtual void Drag(Point from, Point to) = 0;
  // The client area resized from outside, as a frame dragged by the window manager.
  virtual void ResizeClientArea(int width, int height) = 0;
  // The window manager's frame dragged by its bottom right corner, by dx, dy, as a hand drags
  // it; only where a window manager draws frames.
  virtual void DragFrameCorner(int dx, int dy) = 0;
  // The close request of the window's close button.
  virtual void Close() = 0;
};

// The desktop that OGL_TEST_DESKTOP names: "x11" (with or without a window manager: the
// test starts one) or "wayland". The window is found by `title`.
std::unique_ptr<Desktop> MakeDesktop(const std::string& title);

}  // namespace userprograms
