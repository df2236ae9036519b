// Whether this window system shows what OpenGL draws in a child window. Wine 8.0 (Debian 12)
// on Xvfb does not: it draws such frames into an off-screen X window and its copy to the
// screen finds no X drawable behind the child's device context; top-level windows show theirs.
#pragma once

#include <string>

struct GLChildProbeResult {
  bool shown = false;
  std::string detail;  // what was asked for and what the screen showed
};

// Clears a double-buffered OpenGL child window to a known colour, swaps, and reads the
// screen where the child is.
GLChildProbeResult ProbeGLChildWindow();
