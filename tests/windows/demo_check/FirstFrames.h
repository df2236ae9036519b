// The demo's first frames under Wine, judged by the picture check of the X11 tests
// (CubePicture.h): each frame as the back buffer held it just before its swap, and as the
// screen showed it just after; and the first display, counted from the first swaps.
#pragma once

#include <cstdint>
#include <string>

#include "CheckLog.h"
#include "DemoProcess.h"

// The swaps whose frames the first display is counted from.
constexpr std::uint64_t kFirstDisplaySwaps = 8;

// Reads the frames that the frame hook saves in `folder` as the demo swaps them. The
// screen's copies are judged only when `screenSkipReason` is empty; otherwise they are
// skipped with that reason.
void CheckFirstFrames(CheckLog& log, const DemoProcess& demo, const std::string& folder,
                      const std::string& screenSkipReason);

// Before any input, each frame after the first follows a tick and shows the cube a degree
// on: the first display is one frame, and a frame that repeats the one before it is a paint
// that no tick asked for. Reads the back buffers of swaps 1 to kFirstDisplaySwaps.
void CheckFirstDisplay(CheckLog& log, const DemoProcess& demo, const std::string& folder);
