// Whether this window system shows what OpenGL draws in a child window. Debian 12's Wine 8.0
// does not: it draws such frames into an off-screen X window, and its copy to the screen goes
// to X drawable 0, as Debian's build of X11DRV_GetDC gives a child window without an X window
// of its own no drawable (tests/windows/README.md); top-level windows show theirs. The test
// script runs the checks on a private Wine with that fixed where it can make one.
#pragma once

#include <string>

struct GLChildProbeResult {
  bool shown = false;
  std::string detail;  // what was asked for and what the screen showed
};

// Clears a double-buffered OpenGL child window to a known colour, swaps, and reads the
// screen where the child is.
GLChildProbeResult ProbeGLChildWindow();
