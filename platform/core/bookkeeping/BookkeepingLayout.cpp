// The books' part of layout: outer bounds and frames, moves by the system merged until the
// loop reports them, constraints, state and the full-screen switch of top-level windows.
#include <algorithm>

#include "BookkeepingBackend.h"

namespace plat::core {

// Frames exist only where the window system clamps bounds (X11) or a test sets one (the
// testing backend), so this arithmetic stays far from the ends of the int range.
TBounds BookkeepingBackend::ClientOf(const WindowRecord& window, const TBounds& outer) {
  const TRect& f = window.frame;
  return TBounds{outer.Left + f.Left, outer.Top + f.Top, outer.Width - f.Left - f.Right,
                 outer.Height - f.Top - f.Bottom};
}

namespace {

TBounds OuterOf(const WindowRecord& w) {
  const TRect& f = w.frame;
  return TBounds{w.x - f.Left, w.y - f.Top, w.width + f.Left + f.Right, w.height + f.Top + f.Bottom};
}

}  // namespace

TBounds BookkeepingBackend::GetWindowBounds(HWND window) {
  const WindowRecord* w = windows_.Find(window);
  return w == nullptr ? TBounds{} : OuterOf(*w);
}

void BookkeepingBackend::TakeFrameWithinOuterBounds(WindowRecord& window, const TRect& frame) {
  const TBounds outer = OuterOf(window);
  window.frame = frame;
  const TBounds client = ClientOf(window, outer);
  window.x = client.Left;
  window.y = client.Top;
  window.width = std::max(client.Width, 0);
  window.height = std::max(client.Height, 0);
}

void BookkeepingBackend::MovedBySystem(WindowRecord& window, int x, int y, int width, int height) {
  const bool resized = width != window.width || height != window.height;
  if (!resized && x == window.x && y == window.y) return;
  window.x = x;
  window.y = y;
  window.width = width;
  window.height = height;
  if (resized && (window.classStyle & (CS_HREDRAW | CS_VREDRAW)) != 0) InvalidateWhole(window, true);
  window.boundsToReport = true;
}

bool BookkeepingBackend::DeliverBounds() {
  for (WindowRecord* w : windows_.InCreationOrder()) {
    if (!w->boundsToReport) continue;
    w->boundsToReport = false;
    Dispatching(Dispatch::Bounds, w->handle);
    const TBounds outer = OuterOf(*w);
    w->sink->BoundsChanged(outer.Left, outer.Top, outer.Width, outer.Height);
    return true;
  }
  return false;
}

void BookkeepingBackend::StateChangedBySystem(WindowRecord& window, TWindowState state) {
  if (state == window.state) return;
  window.state = state;
  window.sink->StateChanged(state);
}

void BookkeepingBackend::SetNativeWindowConstraints(HWND window, TSize minimum, TSize maximum) {
  WindowRecord* w = windows_.Find(window);
  if (w == nullptr || w->parent != 0) return;
  w->minimum = minimum;
  w->maximum = maximum;
  ConstraintsChanged(*w);
}

void BookkeepingBackend::SetNativeWindowState(HWND window, TWindowState state) {
  WindowRecord* w = windows_.Find(window);
  if (w == nullptr || w->parent != 0 || w->state == state) return;
  w->state = state;
  StateRequested(*w);
}

void BookkeepingBackend::SetNativeFullScreen(HWND window, bool fullScreen) {
  WindowRecord* w = windows_.Find(window);
  if (w == nullptr || w->parent != 0 || w->fullScreen == fullScreen) return;
  w->fullScreen = fullScreen;
  if (fullScreen) w->restoreBounds = OuterOf(*w);
  FullScreenRequested(*w);
}

}  // namespace plat::core
