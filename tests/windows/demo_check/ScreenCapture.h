// A copy of a rectangle of the screen, as a person sees it.
#pragma once

#include <windows.h>

#include <optional>

#include "Image.h"

// Copies `area` (screen coordinates) from the screen in one BitBlt, so that the copy shows
// one moment and not pixels of different frames; nothing when the copy fails.
std::optional<demotest::Image> CaptureScreen(const RECT& area);
