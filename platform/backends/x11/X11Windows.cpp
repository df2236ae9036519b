// Native windows of the X11 backend: creation with the right visual, destruction of a whole
// subtree, showing, moving, titles, style words and the update region with its paint bracket.
#include <algorithm>
#include <bit>
#include <utility>

#include "X11Backend.h"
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

TRect Intersect(const TRect& a, const TRect& b) {
  return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
               std::min(a.Bottom, b.Bottom)};
}

bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

}  // namespace

HWND X11Backend::CreateNativeWindow(const WindowParams& params, WindowSink& sink) {
  if (params.parent != 0 && FindWindow(params.parent) == nullptr) return 0;
  auto record = std::make_unique<X11Window>();
  record->parent = params.parent;
  record->sink = &sink;
  record->style = params.style;
  record->exStyle = params.exStyle;
  record->x = params.x;
  record->y = params.y;
  record->width = params.width;
  record->height = params.height;
  record->xWidth = std::max(params.width, 1);
  record->xHeight = std::max(params.height, 1);

  const bool ownDC = (params.classStyle & CS_OWNDC) != 0;
  record->visual = ownDC ? ChooseGLVisual() : InheritedVisual(params.parent);
  if (record->visual.visual == nullptr) return 0;

  const Window root = RootWindow(display_, screen_);
  XSetWindowAttributes attributes{};
  // No background: X then never clears the window itself, so nothing flickers between the
  // erase that the control asks for and its own drawing.
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  attributes.event_mask = ExposureMask | StructureNotifyMask;
  unsigned long mask = CWBackPixmap | CWBorderPixel | CWEventMask;
  if (ownDC) {
    record->colormap = XCreateColormap(display_, root, record->visual.visual, AllocNone);
    attributes.colormap = record->colormap;
    mask |= CWColormap;
  }
  const Window window = XCreateWindow(display_, params.parent != 0 ? params.parent : root, params.x, params.y,
                                      static_cast<unsigned>(record->xWidth), static_cast<unsigned>(record->xHeight), 0,
                                      record->visual.depth, InputOutput, record->visual.visual, mask, &attributes);
  record->handle = window;
  record->dc = nextDC_++;
  if (params.parent == 0) {
    SetWindowTitle(display_, window, params.caption);
    AcceptDeleteRequests(display_, window);
    SetPlacementHints(display_, window, params.x, params.y, record->xWidth, record->xHeight, false);
  } else if ((params.style & WS_VISIBLE) != 0) {
    XMapWindow(display_, window);
  }
  windows_.push_back(std::move(record));
  sink.Created(window);
  return window;
}

std::vector<HWND> X11Backend::Subtree(HWND root) {
  std::vector<HWND> result{root};
  for (const auto& window : windows_) {
    if (window->parent != root) continue;
    const auto below = Subtree(window->handle);
    result.insert(result.end(), below.begin(), below.end());
  }
  return result;
}

void X11Backend::ForgetWindow(X11Window& window) {
  if (window.gc != nullptr) XFreeGC(display_, window.gc);
  if (window.colormap != None) XFreeColormap(display_, window.colormap);
  std::erase(closeRequests_, window.handle);
  std::erase_if(windows_, [&window](const auto& w) { return w.get() == &window; });
}

void X11Backend::DestroyNativeWindow(HWND handle) {
  if (FindWindow(handle) == nullptr) return;
  const std::vector<HWND> doomed = Subtree(handle);
  for (const HWND each : doomed) {
    if (X11Window* window = FindWindow(each)) window->sink->Destroying();
  }
  // A Destroying handler may have destroyed the window already.
  if (FindWindow(handle) == nullptr) return;
  XDestroyWindow(display_, handle);
  std::vector<WindowSink*> sinks;
  for (const HWND each : doomed) {
    if (X11Window* window = FindWindow(each)) {
      sinks.push_back(window->sink);
      ForgetWindow(*window);
    }
  }
  for (auto it = sinks.rbegin(); it != sinks.rend(); ++it) (*it)->Destroyed();
}

void X11Backend::ShowNativeWindow(HWND handle, bool visible) {
  X11Window* window = FindWindow(handle);
  if (window == nullptr) return;
  if (visible) {
    window->style |= WS_VISIBLE;
    XMapWindow(display_, handle);
  } else {
    window->style &= ~WS_VISIBLE;
    // A top-level window is withdrawn, so that a window manager lets go of it as well.
    if (window->parent == 0) {
      XWithdrawWindow(display_, handle, screen_);
    } else {
      XUnmapWindow(display_, handle);
    }
  }
}

void X11Backend::MoveNativeWindow(HWND handle, int x, int y, int width, int height) {
  X11Window* window = FindWindow(handle);
  if (window == nullptr) return;
  window->x = x;
  window->y = y;
  window->width = width;
  window->height = height;
  window->xWidth = std::max(width, 1);
  window->xHeight = std::max(height, 1);
  XMoveResizeWindow(display_, handle, x, y, static_cast<unsigned>(window->xWidth),
                    static_cast<unsigned>(window->xHeight));
  if (window->parent == 0) SetPlacementHints(display_, handle, x, y, window->xWidth, window->xHeight, false);
}

void X11Backend::SetNativeWindowText(HWND handle, std::string_view text) {
  const X11Window* window = FindWindow(handle);
  if (window != nullptr && window->parent == 0) SetWindowTitle(display_, handle, text);
}

TRect X11Backend::GetClientRect(HWND handle) {
  const X11Window* window = FindWindow(handle);
  return window == nullptr ? TRect{} : TRect{0, 0, window->width, window->height};
}

std::uint32_t X11Backend::GetWindowLongA(HWND handle, int index) {
  const X11Window* window = FindWindow(handle);
  if (window == nullptr) return 0;
  if (index == GWL_STYLE) return window->style;
  if (index == GWL_EXSTYLE) return window->exStyle;
  return 0;
}

std::uint32_t X11Backend::SetWindowLongA(HWND handle, int index, std::uint32_t value) {
  X11Window* window = FindWindow(handle);
  if (window == nullptr) return 0;
  std::uint32_t* word = index == GWL_STYLE ? &window->style : index == GWL_EXSTYLE ? &window->exStyle : nullptr;
  if (word == nullptr) return 0;
  return std::exchange(*word, value);
}

bool X11Backend::Viewable(const X11Window& window) {
  for (const X11Window* w = &window; w != nullptr; w = FindWindow(w->parent)) {
    if (!w->mapped) return false;
  }
  return true;
}

bool X11Backend::InvalidateRect(HWND handle, const TRect* rect, bool erase) {
  X11Window* window = FindWindow(handle);
  if (window == nullptr) return false;
  const TRect client{0, 0, window->width, window->height};
  const TRect area = Intersect(rect != nullptr ? *rect : client, client);
  if (IsEmpty(area)) return true;
  // One bounding rectangle is enough: every paint of this system redraws the whole window.
  window->update = window->updatePending
                       ? TRect{std::min(window->update.Left, area.Left), std::min(window->update.Top, area.Top),
                               std::max(window->update.Right, area.Right), std::max(window->update.Bottom, area.Bottom)}
                       : area;
  window->updatePending = true;
  window->erase = window->erase || erase;
  return true;
}

HDC X11Backend::BeginPaint(HWND handle) {
  X11Window* window = FindWindow(handle);
  if (window == nullptr) return 0;
  const HDC dc = window->dc;
  if (window->erase) {
    window->erase = false;
    window->sink->EraseBackground(dc);
  }
  return dc;
}

void X11Backend::EndPaint(HWND handle) {
  X11Window* window = FindWindow(handle);
  if (window == nullptr) return;
  window->updatePending = false;
  window->erase = false;
  window->update = TRect{};
  window->painted = true;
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
