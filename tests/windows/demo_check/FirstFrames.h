// The demo's first frames under Wine, judged by the picture check of the X11 tests
// (CubePicture.h): each frame as the back buffer held it just before its swap, and as the
// screen showed it just after.
#pragma once

#include <string>

#include "CheckLog.h"
#include "DemoProcess.h"

// Reads the frames that the frame hook saves in `folder` as the demo swaps them. The
// screen's copies are judged only when `screenSkipReason` is empty; otherwise they are
// skipped with that reason.
void CheckFirstFrames(CheckLog& log, const DemoProcess& demo, const std::string& folder,
                      const std::string& screenSkipReason);
