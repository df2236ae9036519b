// What the Win32 backend keeps for one of its windows: its handle and sink, and the state of
// each topic that works on one window (its layout, paints, frames and input), each defined
// beside the functions that use it. The window's user data points at it.
#pragma once

#include "platform/Backend.h"
// After the platform headers; see Win32Api.h.
#include "Win32Api.h"
#include "Win32Input.h"
#include "Win32Layout.h"
#include "Win32Paint.h"
#include "Win32Swap.h"

namespace plat::win32 {

class Win32Connection;

struct Win32Window {
  Win32Connection* connection = nullptr;
  WindowSink* sink = nullptr;  // nullptr once the backend has gone
  ::HWND handle = nullptr;
  bool topLevel = false;
  bool hosted = false;  // a child of another program's window, and the root of its tree here
  WindowLayout layout;
  PaintState paints;
  SwapState swaps;
  WindowInput input;
};

// The window procedure of every window of ours: each message goes to the sink of the control
// that owns the window (Win32WindowProc.cpp).
LRESULT CALLBACK WindowProc(::HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plat::win32
