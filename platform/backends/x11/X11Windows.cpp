// Native windows of the X11 backend: creation with the right visual inside a trap of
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

unsigned long PixelOf(const XVisualInfo& visual, TColor rgb) {
  return ChannelPixel(rgb & 0xFF, visual.red_mask) | ChannelPixel((rgb >> 8) & 0xFF, visual.green_mask) |
         ChannelPixel((rgb >> 16) & 0xFF, visual.blue_mask);
}

bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

}  // namespace

std::unique_ptr<core::WindowRecord> X11Backend::MakeWindow(const WindowParams& params) {
  auto record = std::make_unique<X11Window>();
  record->xWidth = std::max(params.width, 1);
  record->xHeight = std::max(params.height, 1);
  record->selectedPalette = kDefaultPalette;
  const bool ownDC = (params.classStyle & CS_OWNDC) != 0;
  record->visual = ownDC ? ChooseGLVisual() : InheritedVisual(params.parent);
  if (record->visual.visual == nullptr || !CreateXWindow(*record, params)) return nullptr;
  record->dc = nextDC_++;
  const Window window = record->handle;
  ShowCursor(*record);
  if (params.parent == 0) {
    SetWindowTitle(display_, window, params.caption);
    AcceptDeleteRequests(display_, window);
    SetPlacementHints(display_, window, params.x, params.y, record->xWidth, record->xHeight, false);
  } else if ((params.style & WS_VISIBLE) != 0) {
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
  ErrorTrap trap(display_);
  if ((params.classStyle & CS_OWNDC) != 0) {
    record.colormap = XCreateColormap(display_, root, record.visual.visual, AllocNone);
    attributes.colormap = record.colormap;
    mask |= CWColormap;
  }
  record.handle = XCreateWindow(display_, params.parent != 0 ? params.parent : root, params.x, params.y,
                                static_cast<unsigned>(record.xWidth), static_cast<unsigned>(record.xHeight), 0,
                                record.visual.depth, InputOutput, record.visual.visual, mask, &attributes);
  if (!trap.Failed()) return true;
  // Whatever of the pair the server did make goes again; the trap takes the errors of that.
  if (record.handle != 0) XDestroyWindow(display_, record.handle);
  if (record.colormap != None) XFreeColormap(display_, record.colormap);
  return false;
}

void X11Backend::DestroyWindowTree(core::WindowRecord& root) { XDestroyWindow(display_, root.handle); }

void X11Backend::ReleaseWindow(core::WindowRecord& window) {
  auto& w = static_cast<X11Window&>(window);
  if (w.gc != nullptr) XFreeGC(display_, w.gc);
  if (w.colormap != None) XFreeColormap(display_, w.colormap);
  if (w.inputContext != nullptr) XDestroyIC(w.inputContext);
}

void X11Backend::ShowWindow(core::WindowRecord& window, bool visible) {
  if (visible) {
    XMapWindow(display_, window.handle);
  } else if (window.parent == 0) {
    // A top-level window is withdrawn, so that a window manager lets go of it as well.
    XWithdrawWindow(display_, window.handle, screen_);
  } else {
    XUnmapWindow(display_, window.handle);
  }
}

void X11Backend::MoveWindow(core::WindowRecord& window) {
  auto& w = static_cast<X11Window&>(window);
  w.xWidth = std::max(w.width, 1);
  w.xHeight = std::max(w.height, 1);
  XMoveResizeWindow(display_, w.handle, w.x, w.y, static_cast<unsigned>(w.xWidth), static_cast<unsigned>(w.xHeight));
  if (w.parent == 0) SetPlacementHints(display_, w.handle, w.x, w.y, w.xWidth, w.xHeight, false);
}

void X11Backend::SetNativeWindowText(HWND handle, std::string_view text) {
  const X11Window* window = FindWindow(handle);
  if (window != nullptr && window->parent == 0) SetWindowTitle(display_, handle, text);
}

void X11Backend::FillRect(HDC dc, const TRect& rect, TColor rgb) {
  X11Window* window = FindWindowByDC(dc);
  if (window == nullptr || IsEmpty(rect)) return;
  if (window->gc == nullptr) window->gc = XCreateGC(display_, window->handle, 0, nullptr);
  XSetForeground(display_, window->gc, PixelOf(window->visual, rgb));
  XFillRectangle(display_, window->handle, window->gc, rect.Left, rect.Top,
                 static_cast<unsigned>(rect.Right - rect.Left), static_cast<unsigned>(rect.Bottom - rect.Top));
}

}  // namespace plat::x11
