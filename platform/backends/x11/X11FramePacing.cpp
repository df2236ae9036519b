// Where the X11 backend meets the compositor's frame synchronisation (X11FrameSync.h): which
// windows are paced, and the paint bracket and swap that mark their frames.
#include <cstdio>

#include "X11Backend.h"
#include "X11FrameSync.h"

namespace plat::x11 {

// A compositing manager that reports drawn frames: it owns the screen's _NET_WM_CM_Sn
// selection and lists _NET_WM_FRAME_DRAWN. Without a window manager nothing else is asked.
bool X11Backend::CompositorPacesFrames() {
  if (!WindowManagerSupports(connection_, "_NET_WM_FRAME_DRAWN")) return false;
  char selection[32];
  std::snprintf(selection, sizeof selection, "_NET_WM_CM_S%d", connection_.ScreenNumber());
  return XGetSelectionOwner(connection_.XDisplay(), XInternAtom(connection_.XDisplay(), selection, False)) != None;
}

// A window that OpenGL draws in is paced with its top-level window's counters.
void X11Backend::PaceFrames(X11Window& window) {
  X11Window& top = TopLevelOf(window);
  if (IsTopLevel(top) && CompositorPacesFrames()) frameSync_.AddView(window, top.handle);
}

HDC X11Backend::BeginPaint(HWND handle) {
  if (const X11Window* window = FindWindow(handle)) frameSync_.PaintBegins(*window);
  return BookkeepingBackend::BeginPaint(handle);
}

void X11Backend::EndPaint(HWND handle) {
  if (const X11Window* window = FindWindow(handle)) frameSync_.PaintEnded(*window);
  BookkeepingBackend::EndPaint(handle);
}

}  // namespace plat::x11
