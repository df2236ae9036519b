// Native windows of the X11 backend: creation with the parent's visual inside a trap of
// protocol errors and with the events they select, destruction, showing, moving, titles and
// the erase fill.
#include <algorithm>
#include <bit>

#include "X11Backend.h"
#include "X11ErrorTrap.h"
#include "X11Properties.h"

namespace plat::x11 {
namespace {

// Scales a colour byte to a visual's channel mask.
unsigned long ChannelPixel(unsigned byte, unsigned long mask) {
  if (mask == 0) return 0;
  const unsigned long max = mask >> std::countr_zero(mask);
  return ((byte * max + 127) / 255) << std::countr_zero(mask);
}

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
    SetWindowTitle(display_, window, params.caption);
    AcceptDeleteRequests(display_, window);
  } else if ((params.style & WS_VISIBLE) != 0) {
    record->awaitingExpose = true;
    XMapWindow(display_, window);
  }
  return record;
}

bool X11Backend::CreateXWindow(X11Window& record, const WindowParams& params) {
  const Window root = RootWindow(display_, screen_);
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
    record.hostColormap = XCreateColormap(display_, root, record.visual.visual, AllocNone);
    attributes.colormap = record.hostColormap;
    mask |= CWColormap;
  }
  ErrorTrap trap(display_);
  const Window parent = params.parent != 0 ? params.parent : params.foreignParent != 0 ? params.foreignParent : root;
  record.handle = XCreateWindow(display_, parent, params.x, params.y, static_cast<unsigned>(record.xWidth),
                                static_cast<unsigned>(record.xHeight), 0, record.visual.depth, InputOutput,
                                record.visual.visual, mask, &attributes);
  if (!trap.Failed()) return true;
  // Whatever the server did make goes again; the trap takes the errors of that.
  if (record.handle != 0) XDestroyWindow(display_, record.handle);
  if (record.hostColormap != None) XFreeColormap(display_, record.hostColormap);
  return false;
}

Window X11Backend::DrawingWindow(const X11Window& window) {
  return window.glWindow != None ? window.glWindow : window.handle;
}

// A TrueColor pixel is the channels scaled to the masks; other visuals (an 8-bit
// PseudoColor screen) get the colour allocated in the default colormap, once.
unsigned long X11Backend::PixelOf(const XVisualInfo& visual, TColor rgb) {
  if (visual.c_class == TrueColor || visual.c_class == DirectColor) {
    return ChannelPixel(rgb & 0xFF, visual.red_mask) | ChannelPixel((rgb >> 8) & 0xFF, visual.green_mask) |
           ChannelPixel((rgb >> 16) & 0xFF, visual.blue_mask);
  }
  const auto known = allocatedColors_.find(rgb);
  if (known != allocatedColors_.end()) return known->second;
  XColor color{};
  color.red = static_cast<unsigned short>((rgb & 0xFF) * 257);
  color.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
  color.blue = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
  color.flags = DoRed | DoGreen | DoBlue;
  const unsigned long pixel = XAllocColor(display_, DefaultColormap(display_, screen_), &color) != 0
                                  ? color.pixel
                                  : BlackPixel(display_, screen_);
  allocatedColors_.emplace(rgb, pixel);
  return pixel;
}

void X11Backend::DestroyWindowTree(core::WindowRecord& root) {
  for (const HWND each : Windows().Subtree(root.handle)) {
    if (X11Window* window = FindWindow(each)) DestroyGLDrawable(*window);
  }
  XDestroyWindow(display_, root.handle);
}

void X11Backend::ReleaseWindow(core::WindowRecord& window) {
  auto& w = static_cast<X11Window&>(window);
  // A window that another client destroyed still has its GLX window here, which the server
  // freed with it: Mesa's record of it is what is left.
  if (w.glDrawable != None) {
    const ErrorTrap trap(display_);
    DestroyGLDrawable(w);
  }
  if (w.gc != nullptr) XFreeGC(display_, w.gc);
  if (w.colormap != None) XFreeColormap(display_, w.colormap);
  if (w.hostColormap != None) XFreeColormap(display_, w.hostColormap);
  if (w.inputContext != nullptr) XDestroyIC(w.inputContext);
}

void X11Backend::ShowWindow(core::WindowRecord& window, bool visible) {
  if (visible) {
    // What was invalidated before the window appears is painted with the server's first Expose.
    const bool appears = !window.shown;
    if (appears) AwaitExpose(window.handle);
    XMapWindow(display_, window.handle);
    if (appears && IsTopLevel(window) && window.state != wsMinimized) WaitForFirstExpose(window.handle);
  } else if (IsTopLevel(window)) {
    // A top-level window is withdrawn, so that a window manager lets go of it as well.
    XWithdrawWindow(display_, window.handle, screen_);
  } else {
    XUnmapWindow(display_, window.handle);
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
  if (window != nullptr && IsTopLevel(*window)) SetWindowTitle(display_, handle, text);
}

void X11Backend::FillRect(HDC dc, const TRect& rect, TColor rgb) {
  X11Window* window = FindWindowByDC<X11Window>(dc);
  if (window == nullptr || IsEmpty(rect)) return;
  // The GL child window covers the client area: the erase shows there.
  const Window target = DrawingWindow(*window);
  if (window->gcTarget != target) {
    if (window->gc != nullptr) XFreeGC(display_, window->gc);
    window->gc = XCreateGC(display_, target, 0, nullptr);
    window->gcTarget = target;
  }
  XSetForeground(display_, window->gc, PixelOf(target == window->handle ? window->visual : window->glVisual, rgb));
  XFillRectangle(display_, target, window->gc, rect.Left, rect.Top, static_cast<unsigned>(rect.Right - rect.Left),
                 static_cast<unsigned>(rect.Bottom - rect.Top));
}

}  // namespace plat::x11
