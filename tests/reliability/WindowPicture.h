// What a window shows on the X server, read through a connection of the reader's own: the
// demo's green background and its orange-to-yellow cube, counted pixel by pixel.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace reliability {

struct WindowPicture {
  int width = 0;
  int height = 0;
  int background = 0;  // the clear colour (0, 128, 0)
  int cube = 0;        // lit orange to yellow
  std::vector<std::uint32_t> pixels{};

  // Both the background and the cube are in view, each on a fair part of the window.
  [[nodiscard]] bool ShowsTheScene() const;
};

// Nothing when the window cannot be read (not viewable, or gone).
std::optional<WindowPicture> ReadWindowPicture(Display* display, Window window);

}  // namespace reliability
