// The close request that a window manager sends: WM_DELETE_WINDOW to a top-level window
// found by its title.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// Sends the request to the first window named `title` and waits until the server has it.
// Gives the CLOCK_MONOTONIC time just before the request went out, or 0 when no such
// window exists or the display cannot be opened.
std::int64_t SendCloseRequest(const std::string& title);

}  // namespace bench
