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
// on, except the one paint of the window system's own: Wine's X server exposes the shown
// window after ShowWindow has returned, and Wine has what OpenGL draws painted again (README,
// "Layout, resizing and the top-level window"). A frame that repeats the one before it is a
// paint that no tick asked for; the first display and that exposure make two at most (the
// exposure's joins a tick's paint when it comes while the tick's redraw is pending). Reads
// the back buffers of swaps 1 to kFirstDisplaySwaps.
void CheckFirstDisplay(CheckLog& log, const DemoProcess& demo, const std::string& folder);
