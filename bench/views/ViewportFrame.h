// One viewport's frame in the one-window programs (GLFW's and our own on Xlib and GLX): the
// view's grid cell cleared to its background and the cube drawn through that view's camera,
// the frame each view of the views bench draws.
#pragma once

namespace viewsbench {

// Draws view `index` of a grid of `columns` in a window `windowHeight` pixels high, at `tick`.
// Expects the scissor and depth tests on.
void DrawViewport(int index, int columns, int windowHeight, long tick);

}  // namespace viewsbench
