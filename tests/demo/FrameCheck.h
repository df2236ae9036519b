// Compares a captured frame of the demo with the picture that CubeScene computes.
#pragma once

#include <vector>

#include "Image.h"

namespace demotest {

// The segment to the light: white, as its material tracks the current colour (1, 1, 1)
// and the ambient light of 0.5 + 0.5 saturates it.
inline const xprobe::Rgb kWhiteSegment{255, 255, 255};
// The segment on a frame where the implementation has not yet applied the tracked colour:
// glEnable(GL_COLOR_MATERIAL) comes after the last glColor, and Mesa (22.3, llvmpipe)
// updates the material only when the current colour next changes. It keeps the reset
// ambient 0.2 under ambient light 1.0; the default normal (0, 0, 1) is at right angles to
// the light and adds nothing.
inline const xprobe::Rgb kUntrackedSegment{51, 51, 51};

// Expects: every pixel clear of the cube's outline and of the light's segment is the
// background (0, 128, 0) exactly; every pixel well inside a visible face has each channel
// within the range that the face's corner colours span (smooth shading interpolates
// between them), up to a small tolerance; near world (20, 20, 0) the segment shows one of
// `segmentColours`.
void ExpectCubePicture(const Image& frame, double cubeAngle, const std::vector<xprobe::Rgb>& segmentColours);

}  // namespace demotest
