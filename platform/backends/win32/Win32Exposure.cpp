// The first exposure of a top-level window shown by an X server (Wine's winex11): the server
// maps the window only after ShowWindow has returned, and its exposure then invalidates the
// window and its children again, with an erase. Without a wait the paint that the showing
// asked for comes first, and the exposure paints the same picture a second time; holding
// the window's paints until the exposure has come (a second at most) makes them one paint.
#include "Win32Backend.h"

namespace plat::win32 {
namespace {

constexpr ULONGLONG kExposureWaitMs = 1000;

// winex11 names the X window of each top-level window in this property.
bool ShownByXServer(::HWND top) { return GetPropA(top, "__wine_x11_whole_window") != nullptr; }

BOOL CALLBACK FindUpdateRegion(::HWND window, LPARAM found) {
  if (GetUpdateRect(window, nullptr, FALSE) == FALSE) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

bool AnythingToPaint(::HWND top) {
  bool found = GetUpdateRect(top, nullptr, FALSE) != FALSE;
  if (!found) EnumChildWindows(top, FindUpdateRegion, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

void Win32Backend::AwaitFirstExposure(::HWND top) {
  if (!ShownByXServer(top) || IsIconic(top) != FALSE) return;
  // What the showing asked for is painted with the exposure, as one.
  RedrawWindow(top, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  const ULONGLONG end = GetTickCount64() + kExposureWaitMs;
  // The wait lets the driver read the server's events; the exposure arrives as an update region.
  for (ULONGLONG now = GetTickCount64(); !AnythingToPaint(top) && now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_PAINT, 0);
  }
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace plat::win32
