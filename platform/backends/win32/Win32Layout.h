// The layout of one Win32 window: its bounds as the system holds them, the constraints that
// WM_GETMINMAXINFO answers, its minimised and maximised states, the borderless full-screen
// window, resolution changes (Win32Layout.cpp) and the system's modal move and size loop
// (Win32SizeMove.cpp). Only top-level windows keep constraints, states and full screen.
#pragma once

#include <optional>

#include "platform/Backend.h"
// After the platform headers; see Win32Api.h.
#include "Win32Api.h"

namespace plat::win32 {

struct Win32Window;

struct WindowLayout {
  TSize minimum{};  // outer sizes that WM_GETMINMAXINFO gives; 0 bounds nothing
  TSize maximum{};
  TWindowState state = wsNormal;  // what the program asked for; a hidden window shows so
  bool fullScreen = false;
  LONG restoreStyle = 0;  // the style and place to come back to from full screen
  WINDOWPLACEMENT restorePlacement{};
  bool inSizeMove = false;  // inside the system's modal move or size loop
};

// The messages of sizes, constraints, states and resolution; nothing for the others.
std::optional<LRESULT> HandleLayoutMessage(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam);
// The system's modal move and size loop: frames go on through a timer inside it, and each
// size change is painted before the loop goes on.
std::optional<LRESULT> HandleSizeMove(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam);
// A move or size by the system (or the host) of a top-level or hosted window, to its sink.
void ReportBounds(Win32Window& window, const WINDOWPOS& position);

// The ShowWindow command that shows a window in the state that was asked for.
int ShowCommand(const Win32Window& window);
// Outer bounds; a child's in its parent's client area.
TBounds WindowBounds(const Win32Window& window);
void SetConstraints(Win32Window& window, TSize minimum, TSize maximum);
void SetState(Win32Window& window, TWindowState state);
void SetFullScreen(Win32Window& window, bool fullScreen);

}  // namespace plat::win32
