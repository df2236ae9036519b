// The native windows of a backend, as the core keeps them for every window system that does
// not keep them itself: one record per window, in creation order, with its parent, its
// sink, its style words, bounds and update region.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "UpdateRegion.h"
#include "platform/Types.h"

namespace plat {
class WindowSink;
}

namespace plat::core {

// What the core keeps of one window; a backend derives its own record from it.
struct WindowRecord {
  WindowRecord() = default;
  WindowRecord(const WindowRecord&) = delete;
  WindowRecord& operator=(const WindowRecord&) = delete;
  virtual ~WindowRecord() = default;

  HWND handle = 0;
  HWND parent = 0;         // 0 for a top-level window
  HWND foreignParent = 0;  // another program's window that it lives in, or 0
  WindowSink* sink = nullptr;
  // --- The window's own device context, the pixel format it took (0 before that) and the
  // palette selected into it.
  HDC dc = 0;
  int pixelFormat = 0;
  HPALETTE selectedPalette = 0;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t classStyle = 0;
  // In the parent's client coordinates (on the screen for a top-level window); the client
  // area is width by height.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool shown = false;  // the window system shows it; it is viewable when its ancestors are too
  UpdateRegion update;
  std::uint64_t paintsBegun = 0;

  // --- Layout and the top-level window.
  // A top-level window's frame around the client area: the widths of its left, top, right
  // and bottom edges (0 without a window manager); its outer bounds are x, y, width,
  // height grown by them.
  TRect frame{};
  // Moved or resized by the system since the sink last heard BoundsChanged.
  bool boundsToReport = false;
  // Mapped, and the window system has not yet said what of it to draw (X11's first Expose):
  // paints wait, so that what was invalidated before merges with that into one paint.
  bool awaitingExpose = false;
  // A frame of it was presented and the window system has not yet asked for the next one
  // (Wayland's frame callback): paints wait, so that a frame is drawn only when it can be
  // shown, with the state of that moment.
  bool awaitingFrame = false;
  TSize minimum{};
  TSize maximum{};
  TWindowState state = wsNormal;
  bool fullScreen = false;
  TBounds restoreBounds{};  // the outer bounds to come back to from full screen

  // --- Input.
  int cursor = 0;  // the pointer's shape over it, a TCursor
};

class WindowBook {
 public:
  WindowRecord& Add(std::unique_ptr<WindowRecord> record);
  // Takes the record out of the book; nothing when there is none.
  std::unique_ptr<WindowRecord> Remove(HWND handle);

  [[nodiscard]] WindowRecord* Find(HWND handle) const;
  [[nodiscard]] WindowRecord* FindByDC(HDC dc) const;
  // `root` and its descendants, depth first, children in creation order.
  [[nodiscard]] std::vector<HWND> Subtree(HWND root) const;
  // Shown, and so are all its ancestors.
  [[nodiscard]] bool Viewable(const WindowRecord& window) const;
  [[nodiscard]] const std::list<WindowRecord*>& InCreationOrder() const { return order_; }

 private:
  // Where a window stands in the creation order and among its parent's children, so that
  // taking it out costs the same in a book of ten windows as in one of a hundred thousand.
  struct Places {
    std::list<WindowRecord*>::iterator inOrder;
    std::list<HWND>::iterator amongSiblings;
  };

  std::unordered_map<HWND, std::unique_ptr<WindowRecord>> byHandle_;
  std::unordered_map<HDC, WindowRecord*> byDC_;
  std::list<WindowRecord*> order_;
  // Each window's children in creation order; 0 holds the top-level windows.
  std::unordered_map<HWND, std::list<HWND>> children_;
  std::unordered_map<HWND, Places> places_;
};

}  // namespace plat::core
