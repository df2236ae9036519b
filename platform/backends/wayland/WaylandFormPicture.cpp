// A top-level window and its children shown as one picture. Each child is a subsurface that
// the compositor shows as soon as it commits, so a form would otherwise appear, or appear
// resized, with its views missing, at their old sizes or at their old places for a frame or
// more. While a top-level window gathers (before its first picture, and after the system
// resized it) its children are synchronised subsurfaces, whose pictures and places wait for
// the parent's commit, and its own picture waits until every shown child has shown a picture
// at its size; then one commit shows them together and the children run free again, so that
// a view presents its frames on its own.
#include <algorithm>

#include "WaylandBackend.h"

namespace plat::wayland {
namespace {

// Shown, and so are its ancestors below the top-level window (which gathers while it is not).
bool ShownUnder(const core::WindowBook& windows, const WaylandWindow& window) {
  for (const core::WindowRecord* w = &window; w->parent != 0; w = windows.Find(w->parent)) {
    if (!w->shown) return false;
  }
  return true;
}

// The loop will still paint it, or a frame of it waits for the compositor. What will not
// come is not waited for: a form is never held back for ever.
bool Awaited(const WaylandWindow& window) { return window.update.Pending() || window.frameHeld; }

bool TreeInPlace(const WaylandWindow& top) {
  if (!top.canvas.Drawn() && !top.hasPicture) return false;
  if (top.canvas.Size() != top.BufferSize() && Awaited(top)) return false;
  const WaylandBackend& backend = *top.backend;
  return std::ranges::all_of(backend.Windows().Subtree(top.handle), [&](HWND handle) {
    const WaylandWindow& w = *backend.FindWindow(handle);
    return w.parent == 0 || !ShownUnder(backend.Windows(), w) || w.presented == w.Size() || !Awaited(w);
  });
}

// Parents come before their children in the subtree: a place within a child goes into that
// child's cached state with its commit, before the top-level window's commit applies them all.
void SendHeldPlaces(const WaylandWindow& top) {
  const WaylandBackend& backend = *top.backend;
  for (const HWND handle : backend.Windows().Subtree(top.handle)) {
    WaylandWindow& w = *backend.FindWindow(handle);
    if (!w.placeHeld) continue;
    w.placeHeld = false;
    wl_subsurface_set_position(w.subsurface, Logical(w, w.x), Logical(w, w.y));
    if (w.parent != top.handle) wl_surface_commit(backend.FindWindow(w.parent)->surface);
  }
}

void SynchronizeTree(const WaylandWindow& top, bool synchronized) {
  const WaylandBackend& backend = *top.backend;
  for (const HWND handle : backend.Windows().Subtree(top.handle)) {
    WaylandWindow& w = *backend.FindWindow(handle);
    if (w.subsurface == nullptr || w.synchronized == synchronized) continue;
    if (synchronized) {
      w.awaitingFrame = false;
      wl_subsurface_set_sync(w.subsurface);
    } else {
      wl_subsurface_set_desync(w.subsurface);
    }
    w.synchronized = synchronized;
  }
}

}  // namespace

void GatherTree(WaylandWindow& top) {
  top.gathering = true;
  SynchronizeTree(top, true);
}

void ShowTreeWhenInPlace(WaylandWindow& window) {
  WaylandWindow& top = window.backend->TopLevelOf(window);
  if (!top.gathering || !top.configured || !TreeInPlace(top)) return;
  top.gathering = false;
  top.hasPicture = true;
  SendHeldPlaces(top);
  if (top.canvas.Drawn()) top.canvas.Attach(top.surface);
  wl_surface_commit(top.surface);
  SynchronizeTree(top, false);
  top.backend->Connection().Flush();
}

// The driver keeps a back buffer that it took before the window was resized until it is
// swapped, so that the frame drawn next may still have the old size: while the tree gathers,
// such a frame waits unseen for the parent's commit, and one more frame at the new size is
// asked for to replace it (only one, for a driver that tells the surface's size otherwise).
void FramePresented(WaylandWindow& window, TSize drawn) {
  const bool stale = drawn != window.BufferSize() && !window.redrawnForSize;
  window.redrawnForSize = stale;
  if (stale) window.backend->InvalidateRect(window.handle, nullptr, false);
  window.presented = stale ? drawn : window.Size();
  ShowTreeWhenInPlace(window);
}

}  // namespace plat::wayland
