// One native window of the Wayland backend: what it keeps besides the core's record (its
// surface and subsurface, its role, its picture, its EGL surface, its scale), and what works
// on one window or on its tree, each topic in its own file. A window reaches the books, the
// connection and the GL driver through the backend that made it.
#pragma once

#include <EGL/egl.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "ClientLibrary.h"
#include "EglWindowLibrary.h"
#include "WaylandCanvas.h"
#include "WaylandShell.h"
#include "bookkeeping/WindowBook.h"
#include "platform/Backend.h"

struct wp_viewport;
struct wp_fractional_scale_v1;

namespace plat::wayland {

class WaylandBackend;

// A window's output scale and how its buffers show at it (WaylandScale.cpp).
struct WindowScale {
  std::set<wl_output*> outputs;  // a top-level window's
  wp_fractional_scale_v1* fractionalScale = nullptr;
  unsigned preferredScale120 = 0;  // from wp_fractional_scale_v1, in 120ths; 0 until told
  wp_viewport* viewport = nullptr;
  int bufferScale = 1;
};

// A top-level window hears its role's events (WaylandTopLevel.cpp).
struct WaylandWindow : core::WindowRecord, ShellEvents {
  explicit WaylandWindow(WaylandBackend& owner) : backend(&owner) {}

  void Configure(const ShellConfigure& configure) override;
  void Close() override;
  // libdecor drew the decorations, in synchronised subsurfaces that show with the window's
  // next commit: now, unless the window gathers its tree.
  void DecorationsDrawn() override;

  WaylandBackend* backend;
  [[nodiscard]] TSize Size() const { return TSize{width, height}; }
  // The size of its buffers, which have at least a pixel.
  [[nodiscard]] TSize BufferSize() const { return TSize{std::max(width, 1), std::max(height, 1)}; }
  std::string caption;  // a top-level window's title, kept for the frame made when it is shown
  wl_surface* surface = nullptr;
  wl_subsurface* subsurface = nullptr;  // a child's place in its parent
  bool synchronized = false;            // a child's pictures wait for its parent's commit
  bool placeHeld = false;               // a child's place waits for its tree's commit
  std::unique_ptr<ShellFrame> frame;    // a top-level window's role, while it is shown
  bool configured = false;              // the compositor has configured the frame
  unsigned configuredStates = 0;        // the ShellState bits of the last configure
  Canvas canvas;
  bool hasPicture = false;      // the surface has a buffer: without one it does not show
  TSize presented{};            // the size of the picture last shown or ready, or kept by a paint
  bool redrawnForSize = false;  // a frame came at a size the window no longer has; another was asked for
  // A top-level window holds its picture back until its children show at their sizes: at
  // first, and after the system resized it.
  bool gathering = true;
  bool painting = false;
  bool presentedWhilePainting = false;
  // OpenGL: the surface is made on the first wglMakeCurrent.
  wl_egl_window* eglWindow = nullptr;
  EGLSurface eglSurface = EGL_NO_SURFACE;
  wl_callback* frameCallback = nullptr;  // set from a present until the compositor wants the next
  bool frameHeld = false;                // a frame waits in the back buffer for the callback
  HGLRC lastContext = 0;                 // made current on the window last; it presents
  WindowScale scale;
};

// A window of the screen's that the shell gives a role: not one inside a host's surface,
// which is a subsurface there.
[[nodiscard]] inline bool IsTopLevel(const core::WindowRecord& window) {
  return window.parent == 0 && window.foreignParent == 0;
}

// The window and its place (WaylandWindows.cpp): its surface (and a child's subsurface) made
// at the place and size of `params`, false when the compositor refuses it; taken off the
// screen with its tree; shown or hidden; moved or resized; a child's place in its parent;
// its objects destroyed, before its record goes.
bool MakeSurfaces(WaylandWindow& window, const WindowParams& params);
void TakeOffScreen(WaylandWindow& window);
void Show(WaylandWindow& window, bool visible);
void Moved(WaylandWindow& window);
void PlaceChild(WaylandWindow& window);
void ReleaseSurfaces(WaylandWindow& window);

// A top-level window's role (WaylandTopLevel.cpp): given when shown, with its limits and
// state; taken when hidden; the content size the program gave.
void MapTopLevel(WaylandWindow& window);
void UnmapTopLevel(WaylandWindow& window);
void AskState(WaylandWindow& window);
void SetSizeLimits(WaylandWindow& window);
void CommitContentSize(WaylandWindow& window);
// Full screen as the program asked; leaving it, the window takes back its bounds at once.
void FullScreenAsked(WaylandWindow& window);
// A top-level window's title, shown at once.
void SetTitle(WaylandWindow& window, std::string_view text);

// Presenting (WaylandPresent.cpp): the erase fill and OpenGL frames, paced by the frame
// callback. A top-level window takes a picture only once configured; a hidden child takes none.
// The erase fill, presented at once outside a paint.
void Fill(WaylandWindow& window, const TRect& rect, TColor rgb);
[[nodiscard]] bool CanPresent(const WaylandWindow& window);
void PresentCanvas(WaylandWindow& window);
// A top-level window that gathers its tree's pictures, whose commits would show them early.
[[nodiscard]] bool HoldsBack(const WaylandWindow& window);
// The frame in the back buffer: presented, or kept until the compositor asks for the next.
bool SwapFrame(WaylandWindow& window);

// A top-level window's picture with its children's, at once (WaylandFormPicture.cpp).
void GatherTree(WaylandWindow& top);
// Called whenever a window of the tree has shown or kept its picture.
void ShowTreeWhenInPlace(WaylandWindow& window);
void FramePresented(WaylandWindow& window, TSize drawn);

// The window's EGL surface (WaylandContext.cpp): made when a context is first made current
// on it, resized with the window, bound to its last context for a present.
bool EnsureEglSurface(WaylandWindow& window);
void ResizeEglWindow(WaylandWindow& window);
bool BindForPresent(WaylandWindow& window);

// The output scale of a window and what it does to its tree (WaylandScale.cpp).
[[nodiscard]] double ScaleOf(const WaylandWindow& window);
[[nodiscard]] int Logical(const WaylandWindow& window, int pixels);
void WatchScale(WaylandWindow& window);
void ApplyScale(WaylandWindow& window);
void WindowScaleChanged(WaylandWindow& window);

}  // namespace plat::wayland
