// What the viewer's integration tests share: the program under test, the deadline of each
// step, and what counts as a picture. The tests of dragging and the wheel with XTest start
// the viewer the same way (demotest::DemoRun with the model as its argument) and look for
// its window by the title that ModelCatalogue gives.
#pragma once

#include <chrono>
#include <string>

#include "Image.h"

namespace viewertest {

// From OGL_TEST_VIEWER, which CTest sets.
std::string ViewerExecutable();

// Long enough for the largest test model under the sanitizer build on a slow machine.
inline constexpr std::chrono::milliseconds kDeadline{60000};

// The viewer's background, the view's BackgroundColor in its window description.
inline const demotest::Rgb kBackground{0x20, 0x28, 0x40};

int PixelsOffTheBackground(const demotest::Image& frame);

}  // namespace viewertest
