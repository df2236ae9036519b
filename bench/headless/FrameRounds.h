// What the helpers' benches share: the demo's view shown, its frames drawn and finished in a
// round, timed in the process's CPU and on the wall, and the median and spread of the rounds.
#pragma once

#include <vector>

#include "OGLView.h"

namespace bench {

// Microseconds per frame.
struct Round {
  double cpu;
  double wall;
};

// Starts the demo's own form, shown, and gives its view.
ogl::TOGLView& ShowDemoView();

// Draws `frames` frames of `view`, each finished before the next, so that the rasteriser's
// threads count in it.
Round DrawFrames(ogl::TOGLView& view, int frames);

double Median(std::vector<double> values);
// Highest less lowest, in per cent of the median.
double Spread(const std::vector<double>& values);

}  // namespace bench
