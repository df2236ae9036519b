// The input of one Win32 window: the mouse, wheel, key, character and focus messages to its
// sink, the pointer coming over it and leaving it, and its pointer shape.
#pragma once

#include "platform/Types.h"
// After the platform headers; see Win32Api.h.
#include "Win32Api.h"

namespace plat::win32 {

struct Win32Window;

struct WindowInput {
  int cursor = 0;             // the pointer's shape over it, a TCursor
  wchar_t highSurrogate = 0;  // the first half of a character that WM_CHAR sends in two
};

// True when the message was an input message, answered with `result`.
bool HandleInput(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// The pointer's shape over the window; shown at once where the pointer is over it.
void SetCursorShape(Win32Window& window, int cursor);

}  // namespace plat::win32
