// The pointer moved with XTest at a steady rate round a circle inside a window, as a hand on
// a mouse moves it, for the benchmarks that measure a program meanwhile.
#pragma once

#include "XProbe.h"

namespace bench {

// Moves the pointer `rate` times a second for `seconds`, ten turns a second round a circle
// inside `area` (on the screen); returns the moves made per second.
double MovePointerRound(Display* display, const xprobe::Geometry& area, double rate, double seconds);

}  // namespace bench
