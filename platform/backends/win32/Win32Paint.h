// The paints of one Win32 window: WM_PAINT to its sink, and the paint bracket that the sink
// opens with BeginPaint and closes with EndPaint.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Backend.h"
// After the platform headers; see Win32Api.h.
#include "Win32Api.h"

namespace plat::win32 {

struct Win32Window;

struct PaintState {
  std::uint64_t begun = 0;        // BeginPaint calls so far
  SIZE paintedSize{};             // the client area's size at the last paint
  std::vector<PAINTSTRUCT> open;  // the open paint brackets, innermost last
  bool missed = false;            // a paint skipped while its form was unseen (Win32FramePacing.cpp)
};

// Answers WM_PAINT.
void HandlePaint(Win32Window& window);
// The device context of a paint bracket, or 0.
HDC BeginWindowPaint(Win32Window& window);
// Closes the innermost open bracket; nothing when none is open.
void EndWindowPaint(Win32Window& window);

// Frames nobody would see (Win32FramePacing.cpp): true when the paint was skipped.
bool SkipUnseenPaint(Win32Window& window);
// The paints that a form's windows skipped, asked for again once it is seen.
void RepaintMissed(const Win32Window& topLevel);

}  // namespace plat::win32
