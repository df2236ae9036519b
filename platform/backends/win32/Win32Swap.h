// Showing one Win32 window's OpenGL frame, and drawing it once more where it missed the
// window's size.
#pragma once

#include "platform/Types.h"
// After the platform headers; see Win32Api.h.
#include "Win32Api.h"

namespace plat::win32 {

struct Win32Window;

struct SwapState {
  SIZE swappedSize{};    // the client area's size at the last frame drawn to fill it
  int staleRedraws = 0;  // frames redrawn in a row because they missed that size
};

// SwapBuffers on the window's device context `dc`.
bool SwapFrame(Win32Window& window, ::HDC dc);

}  // namespace plat::win32
