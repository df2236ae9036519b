// The first exposure of a top-level window shown by an X server (Wine's winex11): the server
// maps the window only after ShowWindow has returned, and its exposure then invalidates again
// what OpenGL draws in the window and its children (the rest Wine restores from its own copy),
// with an erase. Without a wait the paint that the showing asked for comes first, and the
// exposure paints the same picture a second time; holding the window's paints until the
// exposure has come (a second at most) makes them one paint.
#include <algorithm>
#include <vector>

#include "Win32Backend.h"

namespace plat::win32 {
namespace {

constexpr ULONGLONG kExposureWaitMs = 1000;

// winex11 names the X window of each top-level window in this property.
bool ShownByXServer(::HWND top) { return GetPropA(top, "__wine_x11_whole_window") != nullptr; }

bool HasUpdateRegion(::HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

bool DrawnByOpenGL(::HWND window) {
  const ::HDC dc = GetDC(window);
  const bool drawn = dc != nullptr && GetPixelFormat(dc) != 0;
  ReleaseDC(window, dc);
  return drawn;
}

// The window and its descendants.
std::vector<::HWND> Subtree(::HWND top) {
  std::vector<::HWND> windows{top};
  EnumChildWindows(
      top,
      [](::HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<::HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

}  // namespace

void Win32Backend::AwaitFirstExposure(::HWND top) {
  if (!ShownByXServer(top) || IsIconic(top) != FALSE) return;
  const std::vector<::HWND> windows = Subtree(top);
  // Without OpenGL in it the exposure invalidates nothing: there is no second paint to merge.
  if (std::ranges::none_of(windows, DrawnByOpenGL)) return;
  // What the showing asked for is painted with the exposure, as one.
  RedrawWindow(top, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  const ULONGLONG end = GetTickCount64() + kExposureWaitMs;
  // The wait lets the driver read the server's events; the exposure arrives as an update region.
  for (ULONGLONG now = GetTickCount64(); std::ranges::none_of(windows, HasUpdateRegion) && now < end;
       now = GetTickCount64()) {
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_PAINT, 0);
  }
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace plat::win32
