// The swap log of a run read as events in their order: swaps, the geometry of each frame,
// and the program's fills, clears and windows (see tests/support/swapcounter).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demotest {

struct DrawEvent {
  enum class Kind { Swap, Geometry, Fill, Clear, Window } kind = Kind::Swap;
  std::int64_t nanoseconds = 0;
  std::uint64_t swap = 0;      // Swap, Geometry
  unsigned long drawable = 0;  // Geometry, Fill, Clear, Window (the window made)
  unsigned long parent = 0;    // Window
  std::string background;      // Window: none, pixel, pixmap or unset
  int viewportWidth = 0;       // Geometry
  int viewportHeight = 0;
  int width = 0;  // Geometry: the drawable's; Fill: the rectangle's
  int height = 0;
  bool includesChildren = false;  // Fill: drawn through the children too
};

std::vector<DrawEvent> ParseDrawEvents(const std::vector<std::string>& lines);

}  // namespace demotest
