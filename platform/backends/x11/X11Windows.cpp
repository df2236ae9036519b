// Native windows of the X11 backend: creation with the parent's visual inside a trap of
// protocol errors and with the events they select, destruction, showing, moving, titles and
// the erase fill.
#include <algorithm>

#include "X11Backend.h"
#include "X11ErrorTrap.h"
#include "X11Properties.h"

namespace plat::x11 {
namespace {

bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

}  // namespace

bool CreateXWindow(X11Window& window, const WindowParams& params) {
  Display* display = window.connection.XDisplay();
  const Window root = window.connection.Root();
  XSetWindowAttributes attributes{};
  // No background: X then never clears the window itself, so nothing flickers between the
  // erase that the control asks for and its own drawing.
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  attributes.event_mask = kWindowEvents;
  unsigned long mask = CWBackPixmap | CWBorderPixel | CWEventMask;
  // A host's window may have a visual other than ours (GTK picks its own): a window whose
  // visual differs from its parent's needs a colormap of its own.
  if (params.foreignParent != 0) {
    window.hostColormap = XCreateColormap(display, root, window.visual.visual, AllocNone);
    attributes.colormap = window.hostColormap;
    mask |= CWColormap;
  }
  ErrorTrap trap(display);
  const Window parent = params.parent != 0 ? params.parent : params.foreignParent != 0 ? params.foreignParent : root;
  window.handle = XCreateWindow(display, parent, params.x, params.y, static_cast<unsigned>(window.xWidth),
                                static_cast<unsigned>(window.xHeight), 0, window.visual.depth, InputOutput,
                                window.visual.visual, mask, &attributes);
  if (!trap.Failed()) return true;
  // Whatever the server did make goes again; the trap takes the errors of that.
  if (window.handle != 0) XDestroyWindow(display, window.handle);
  if (window.hostColormap != None) XFreeColormap(display, window.hostColormap);
  return false;
}

Window DrawingWindow(const X11Window& window) { return window.glWindow != None ? window.glWindow : window.handle; }

void FillWindow(X11Window& window, const TRect& rect, TColor rgb) {
  Display* display = window.connection.XDisplay();
  // The GL child window covers the client area: the erase shows there.
  const Window target = DrawingWindow(window);
  if (window.gcTarget != target) {
    if (window.gc != nullptr) XFreeGC(display, window.gc);
    window.gc = XCreateGC(display, target, 0, nullptr);
    window.gcTarget = target;
  }
  XSetForeground(display, window.gc,
                 window.connection.PixelOf(target == window.handle ? window.visual : window.glVisual, rgb));
  XFillRectangle(display, target, window.gc, rect.Left, rect.Top, static_cast<unsigned>(rect.Right - rect.Left),
                 static_cast<unsigned>(rect.Bottom - rect.Top));
}

void FreeXResources(X11Window& window) {
  Display* display = window.connection.XDisplay();
  // A window that another client destroyed still has its GLX window here, which the server
  // freed with it: Mesa's record of it is what is left.
  if (window.glDrawable != None) {
    const ErrorTrap trap(display);
    DestroyGLDrawable(window);
  }
  if (window.gc != nullptr) XFreeGC(display, window.gc);
  if (window.colormap != None) XFreeColormap(display, window.colormap);
  if (window.hostColormap != None) XFreeColormap(display, window.hostColormap);
  if (window.inputContext != nullptr) XDestroyIC(window.inputContext);
}

std::unique_ptr<core::WindowRecord> X11Backend::MakeWindow(const WindowParams& params) {
  auto record = std::make_unique<X11Window>(connection_);
  // What X can hold: the books keep the same clamped values.
  WindowParams held = params;
  held.x = std::clamp(params.x == CW_USEDEFAULT ? 0 : params.x, -32768, 32767);
  held.y = std::clamp(params.x == CW_USEDEFAULT ? 0 : params.y, -32768, 32767);
  record->xWidth = std::clamp(params.width, 1, 65535);
  record->xHeight = std::clamp(params.height, 1, 65535);
  // Also for a window with its own device context: OpenGL gets a child window of its own
  // visual when the pixel format is set, so the window exists where no GL visual does.
  record->visual = InheritedVisual(params.parent);
  if (record->visual.visual == nullptr || !CreateXWindow(*record, held)) return nullptr;
  const Window window = record->handle;
  if (params.parent == 0 && params.foreignParent == 0) {
    SetWindowTitle(connection_.XDisplay(), window, params.caption);
    AcceptDeleteRequests(connection_.XDisplay(), window);
  } else if ((params.style & WS_VISIBLE) != 0) {
    record->awaitingExpose = true;
    XMapWindow(connection_.XDisplay(), window);
  }
  return record;
}

void X11Backend::DestroyWindowTree(core::WindowRecord& root) {
  for (const HWND each : Windows().Subtree(root.handle)) {
    if (X11Window* window = FindWindow(each)) DestroyGLDrawable(*window);
  }
  XDestroyWindow(connection_.XDisplay(), root.handle);
}

void X11Backend::ReleaseWindow(core::WindowRecord& record) {
  auto& window = static_cast<X11Window&>(record);
  FreeXResources(window);
  frameSync_.Forget(window);
}

void X11Backend::ShowWindow(core::WindowRecord& window, bool visible) {
  Display* display = connection_.XDisplay();
  if (visible) {
    // What was invalidated before the window appears is painted with the server's first Expose.
    const bool appears = !window.shown;
    if (appears) AwaitExpose(window.handle);
    XMapWindow(display, window.handle);
    if (appears && IsTopLevel(window) && window.state != wsMinimized) WaitForFirstExpose(window.handle);
  } else if (IsTopLevel(window)) {
    // A top-level window is withdrawn, so that a window manager lets go of it as well.
    XWithdrawWindow(display, window.handle, connection_.ScreenNumber());
  } else {
    XUnmapWindow(display, window.handle);
  }
}

void X11Backend::MoveWindow(core::WindowRecord& window) {
  auto& w = static_cast<X11Window&>(window);
  ApplyGeometry(w);
  if (IsTopLevel(w)) {
    w.placedBySystem = false;
    WriteNormalHints(w);
  }
}

void X11Backend::SetNativeWindowText(HWND handle, std::string_view text) {
  const X11Window* window = FindWindow(handle);
  if (window != nullptr && IsTopLevel(*window)) SetWindowTitle(connection_.XDisplay(), handle, text);
}

void X11Backend::FillRect(HDC dc, const TRect& rect, TColor rgb) {
  X11Window* window = FindWindowByDC<X11Window>(dc);
  if (window != nullptr && !IsEmpty(rect)) FillWindow(*window, rect, rgb);
}

}  // namespace plat::x11
