// What the tests read from a picture of a user program: where its views are (by their
// backgrounds), where the marker at the camera's target shows, and how two pictures differ.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Image.h"
#include "WaylandScreen.h"

namespace userprograms {

// The views' backgrounds on the screen (UserScene.h), in the order of the programs' views.
inline const std::vector<demotest::Rgb> kViewBackgrounds{{0, 0, 96}, {96, 0, 48}};

// The centre of the marker's pixels inside `box`; nothing when none shows there.
struct Centre {
  double x = 0;
  double y = 0;
};
std::optional<Centre> MarkerCentre(const demotest::Image& picture, const demotest::Box& box);
// The pixels inside `box` (of both pictures, which have one size) that differ.
int DifferingPixels(const demotest::Image& a, const demotest::Image& b, const demotest::Box& box);
// Where and how much two pictures differ, for a failure's message.
std::string Difference(const demotest::Image& a, const demotest::Image& b);
// Saves a picture beside the test's output (OGL_TEST_PICTURES), for a person to look at a
// failure; the file's path, or nothing when no folder is set.
std::string Keep(const demotest::Image& picture, const std::string& name);

}  // namespace userprograms
