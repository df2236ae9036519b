// Window-manager properties that every top-level window of the backend sets: its title,
// the close protocol and the placement hints; and reading a property of 32-bit items.
#pragma once

#include <string_view>
#include <vector>

#include "XlibCalls.h"

namespace plat::x11 {

// Sets WM_NAME (Latin-1 where it can be, compound text where not) and _NET_WM_NAME (UTF-8)
// from UTF-8; an ill-formed sequence shows as U+FFFD.
void SetWindowTitle(Display* display, Window window, std::string_view title);

// Asks the window manager to send WM_DELETE_WINDOW instead of killing the client.
void AcceptDeleteRequests(Display* display, Window window);
[[nodiscard]] bool IsDeleteRequest(Display* display, const XEvent& event);

// The 32-bit items of a property as longs, as Xlib gives them; empty when it is not there.
[[nodiscard]] std::vector<long> ReadLongs(Display* display, Window window, Atom property, Atom type);

// Tells the window manager that the program chose this place and size, so that it keeps
// them; a fixed-size window also gets equal minimum and maximum sizes.
void SetPlacementHints(Display* display, Window window, int x, int y, int width, int height, bool fixedSize);

}  // namespace plat::x11
