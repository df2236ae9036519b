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

std::unique_ptr<core::WindowRecord> X11Backend::MakeWindow(const WindowParams& params) {
  auto record = std::make_unique<X11Window>();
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

bool X11Backend::CreateXWindow(X11Window& record, const WindowParams& params) {
  const Window root = connection_.Root();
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
    record.hostColormap = XCreateColormap(connection_.XDisplay(), root, record.visual.visual, AllocNone);
    attributes.colormap = record.hostColormap;
    mask |= CWColormap;
  }
  ErrorTrap trap(connection_.XDisplay());
  const Window parent = params.parent != 0 ? params.parent : params.foreignParent != 0 ? params.foreignParent : root;
  record.handle = XCreateWindow(connection_.XDisplay(), parent, params.x, params.y,
                                static_cast<unsigned>(record.xWidth), static_cast<unsigned>(record.xHeight), 0,
                                record.visual.depth, InputOutput, record.visual.visual, mask, &attributes);
  if (!trap.Failed()) return true;
  // Whatever the server did make goes again; the trap takes the errors of that.
  if (record.handle != 0) XDestroyWindow(connection_.XDisplay(), record.handle);
  if (record.hostColormap != None) XFreeColormap(connection_.XDisplay(), record.hostColormap);
  return false;
}

Window X11Backend::DrawingWindow(const X11Window& window) {
  return window.glWindow != None ? window.glWindow : window.handle;
}

void X11Backend::DestroyWindowTree(core::WindowRecord& root) { XDestroyWindow(connection_.XDisplay(), root.handle); }

void X11Backend::ReleaseWindow(core::WindowRecord& window) {
  auto& w = static_cast<X11Window&>(window);
  if (w.gc != nullptr) XFreeGC(connection_.XDisplay(), w.gc);
  if (w.colormap != None) XFreeColormap(connection_.XDisplay(), w.colormap);
  if (w.hostColormap != None) XFreeColormap(connection_.XDisplay(), w.hostColormap);
  if (w.inputContext != nullptr) XDestroyIC(w.inputContext);
}

void X11Backend::ShowWindow(core::WindowRecord& window, bool visible) {
  if (visible) {
    // What was invalidated before the window appears is painted with the server's first Expose.
    const bool appears = !window.shown;
    if (appears) AwaitExpose(window.handle);
    XMapWindow(connection_.XDisplay(), window.handle);
    if (appears && IsTopLevel(window) && window.state != wsMinimized) WaitForFirstExpose(window.handle);
  } else if (IsTopLevel(window)) {
    // A top-level window is withdrawn, so that a window manager lets go of it as well.
    XWithdrawWindow(connection_.XDisplay(), window.handle, connection_.ScreenNumber());
  } else {
    XUnmapWindow(connection_.XDisplay(), window.handle);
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
  if (window == nullptr || IsEmpty(rect)) return;
  // The GL child window covers the client area: the erase shows there.
  const Window target = DrawingWindow(*window);
  if (window->gcTarget != target) {
    if (window->gc != nullptr) XFreeGC(connection_.XDisplay(), window->gc);
    window->gc = XCreateGC(connection_.XDisplay(), target, 0, nullptr);
    window->gcTarget = target;
  }
  XSetForeground(connection_.XDisplay(), window->gc,
                 connection_.PixelOf(target == window->handle ? window->visual : window->glVisual, rgb));
  XFillRectangle(connection_.XDisplay(), target, window->gc, rect.Left, rect.Top,
                 static_cast<unsigned>(rect.Right - rect.Left), static_cast<unsigned>(rect.Bottom - rect.Top));
}

}  // namespace plat::x11
