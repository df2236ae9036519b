// Compares a frame of the demo with the picture that CubeScene computes, without a test
// framework, so that the X11 tests and the Windows check under Wine judge frames alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

namespace demotest {

// The segment to the light: white, as its material tracks the current colour (1, 1, 1)
// and the ambient light of 0.5 + 0.5 saturates it.
inline const Rgb kWhiteSegment{255, 255, 255};
// The segment on a frame where the implementation has not yet applied the tracked colour:
// glEnable(GL_COLOR_MATERIAL) comes after the last glColor, and Mesa (22.3, llvmpipe)
// updates the material only when the current colour next changes. It keeps the reset
// ambient 0.2 under ambient light 1.0; the default normal (0, 0, 1) is at right angles to
// the light and adds nothing.
inline const Rgb kUntrackedSegment{51, 51, 51};

// A frame the demo draws at the start, one per 10 ms tick from 45 degrees on.
struct ExpectedFrame {
  std::uint64_t swap = 0;  // counted from 1
  double cubeAngle = 0;
  std::vector<Rgb> segmentColours;
};
// The frames of swaps 1 and 11: only the first may show the untracked segment.
inline const std::vector<ExpectedFrame> kFirstFrames{
    {1, 45, {kWhiteSegment, kUntrackedSegment}},
    {11, 55, {kWhiteSegment}},
};

// What differs from the expectation, one sentence each; empty when the frame matches:
// every pixel clear of the cube's outline and of the light's segment is the background
// (0, 128, 0) exactly; every pixel well inside a visible face has each channel within the
// range that the face's corner colours span (smooth shading interpolates between them), up
// to a small tolerance; near world (20, 20, 0) the segment shows one of `segmentColours`.
std::vector<std::string> CubePictureFaults(const Image& frame, double cubeAngle,
                                           const std::vector<Rgb>& segmentColours);

}  // namespace demotest
