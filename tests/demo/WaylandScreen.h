// The screen of the private weston that a Wayland test runs under, as a person would look at
// it: a picture taken by the compositor (through the tests' control module), the places of
// windows found by their colours (the desktop shell chooses where windows go), and the
// requests a desktop makes of a window, such as a close.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "Image.h"

namespace demotest {

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

// Writes one command line to the control module's FIFO.
void CompositorCommand(const std::string& line);
// The whole screen, or nothing when the compositor gave no picture within a few seconds.
std::optional<Image> TakeScreenshot();
// The smallest box that holds every pixel of exactly `colour`; nothing when none has it.
std::optional<Box> BoxOfColour(const Image& image, Rgb colour);
// The box of `colour` around `inner`: how far that colour reaches from each side of it,
// along the row and column just inside its top-left corner (the form's client area around
// the view, where other pixels on the screen may have the form's colour too).
Box SurroundingBox(const Image& image, const Box& inner, Rgb colour);
// The part of `image` inside `box`.
Image Crop(const Image& image, const Box& box);
// The cube's angle (whole degrees, 0 to 89: a quarter turn shows the same picture) at which a
// frame of the demo's view matches the scene with a white segment; nothing when none does.
std::optional<int> CubeAngleOf(const Image& view);

}  // namespace demotest
