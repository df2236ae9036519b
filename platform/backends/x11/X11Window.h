// One window of the X11 backend: what it keeps besides the core's record (its X size and
// visual, its GL child window, the ConfigureNotify that waits for its screen place, its input
// context and pointer shape) on the connection it lives on, and what works on one window,
// named by the topic file that holds it. The books hear of what these do through the seam
// object (X11Backend), which calls them.
#pragma once

#include <GL/glx.h>

#include <optional>

#include "X11Connection.h"
#include "XlibCalls.h"
#include "bookkeeping/WindowBook.h"
#include "platform/Backend.h"

namespace plat::x11 {

// The events that every window of the backend selects. Moves come as hints: the server
// sends one and no more until the program asks where the pointer is, which it does once
// per delivered move, so that a mouse moving a thousand times a second costs a round trip
// per frame.
inline constexpr long kWindowEvents = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                                      ButtonPressMask | ButtonReleaseMask | PointerMotionMask | PointerMotionHintMask |
                                      EnterWindowMask | LeaveWindowMask | FocusChangeMask;

struct X11Window : core::WindowRecord {
  explicit X11Window(X11Connection& on) : connection(on) {}

  X11Connection& connection;
  // The size that X was given: X has no windows of width or height 0.
  int xWidth = 1;
  int xHeight = 1;
  XVisualInfo visual{};  // the window's own: its parent's, or the screen's default
  GC gc = nullptr;       // made on the first FillRect
  Drawable gcTarget = None;
  // The child window that OpenGL draws in, made by SetPixelFormat, with its visual and
  // colormap; None before that. Contexts are bound to glDrawable, the GLX window made for
  // it, and it is swapped.
  Window glWindow = None;
  GLXDrawable glDrawable = None;
  XVisualInfo glVisual{};
  Colormap colormap = None;
  Colormap hostColormap = None;  // of a window inside another program's, for its own visual
  // Mesa's software drawables (llvmpipe on Xvfb, Mesa 22.3) keep the size of their first
  // binding until their first swap: a frame drawn after a resize in between would be shown
  // shifted and cut. Set by such a resize, taken by the next wglMakeCurrent.
  bool glSwapped = false;
  bool glResizedBeforeSwap = false;

  // --- Layout and the top-level window.
  bool placedBySystem = false;        // made with CW_USEDEFAULT: no position hint
  unsigned long configureSerial = 0;  // of the last move or resize the program asked for
  bool translatePending = false;      // a real ConfigureNotify whose screen place is not known yet
  int pendingWidth = 0;               // the client size that event gave
  int pendingHeight = 0;

  // --- Input.
  XIC inputContext = nullptr;  // a top-level window's, for the text of key presses
  bool contextTried = false;   // made with the window's first key
  bool shapeGiven = false;     // its pointer shape is given to X (from the pointer's first entry)
};

// A window of the screen's that the window manager looks after: not one inside another
// program's window, which is a plain child there.
[[nodiscard]] inline bool IsTopLevel(const core::WindowRecord& window) {
  return window.parent == 0 && window.foreignParent == 0;
}

// --- The native window (X11Windows.cpp).

// Creates the X window of `window` inside a trap of protocol errors; false when refused.
bool CreateXWindow(X11Window& window, const WindowParams& params);
// The window that the erase fills and OpenGL draws in: the GL child window where there is one.
[[nodiscard]] Window DrawingWindow(const X11Window& window);
void FillWindow(X11Window& window, const TRect& rect, TColor rgb);
// Frees what X holds for the window alone: its GC, colormaps and input context.
void FreeXResources(X11Window& window);

// --- The GL child window (X11PixelFormats.cpp, X11Context.cpp).

// Gives the window the GL child window of `config`'s visual; false, with the reason kept for
// LastErrorText, when X refuses it.
bool MakeGLWindow(X11Window& window, GLXFBConfig config);
// Keeps the GL child window over the whole client area after a resize.
void FitGLWindow(X11Window& window);
// Gives the GL window a new GLX window, whose first binding asks the window's size.
void RenewGLDrawable(X11Window& window);
// Destroys the GLX window of the window's GL window, while that window still exists.
void DestroyGLDrawable(X11Window& window);

// --- Layout (X11Layout.cpp).

// Gives X the place and size of the record: a top-level window's outer place.
void ApplyGeometry(X11Window& window);
// The frame that a window manager put around a top-level window (_NET_FRAME_EXTENTS).
[[nodiscard]] std::optional<TRect> ReadFrameExtents(const X11Window& window);
// Asks the window manager for the frame that the window will get, so that the client area
// has its size before the window first shows; waits half a second at most.
[[nodiscard]] std::optional<TRect> WaitForFrameExtents(const X11Window& window);
// Takes a ConfigureNotify of a top-level window: the X size, and for a synthetic event the
// place on the screen and size to report; a real one waits for TakePendingPlace.
[[nodiscard]] std::optional<TBounds> TakeConfigure(X11Window& window, const XConfigureEvent& event);
// The screen place and size of a real ConfigureNotify taken since the last call.
[[nodiscard]] std::optional<TBounds> TakePendingPlace(X11Window& window);

// --- What a top-level window tells the window manager (X11Hints.cpp).

// The window-manager properties of a new top-level window, and its property changes selected.
void SetUpTopLevel(X11Window& window, const WindowParams& params);
// WM_NORMAL_HINTS from the record: place, size, constraints, a fixed size without a
// sizing frame.
void WriteNormalHints(const X11Window& window);
// The record's state (minimised, maximised, normal) asked of the window manager.
void RequestState(X11Window& window);
// The record's full-screen switch asked of the window manager; false where none does it.
bool RequestFullScreen(X11Window& window);
// The state that the window manager reports (WM_STATE, _NET_WM_STATE).
[[nodiscard]] TWindowState ReadState(const X11Window& window);

// --- Input (X11Input.cpp).

// The input context of a top-level window, made when it is first needed.
XIC ContextOf(X11Window& topLevel);
// Gives X the window's pointer shape from now on.
void GiveShape(X11Window& window);
void ShowShape(const X11Window& window);

}  // namespace plat::x11
