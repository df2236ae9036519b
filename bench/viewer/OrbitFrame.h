// The frame that the viewer's bench programs draw without the components, the way oglview
// --orbit does: the viewer's camera fitted to the model and turning round it, the model's
// arrays drawn with the viewer's own code under its headlight.
#pragma once

#include "Model.h"

namespace viewerbench {

// Where oglview's camera starts: looking at the box's centre from (1.2, 0.9, 2.0), far
// enough for the box's bounding sphere to fill the height.
struct Orbit {
  double centre[3] = {0, 0, 0};
  double distance = 1;
  double yaw = 0;  // degrees; the turntable adds half a degree a tick
  double pitch = 0;
};

[[nodiscard]] Orbit FitTo(const viewer::Bounds& box);

// Clears to the viewer's background and draws the model through the orbit's camera into a
// viewport of `width` by `height`.
void DrawFrame(const viewer::Model& model, const Orbit& orbit, int width, int height);

}  // namespace viewerbench
