// The queries of XProbe.h, in plain Xlib.
#include "XProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <thread>

namespace xprobe {
namespace {

bool HasTitle(Display* display, Window window, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
  const bool same = title == name;
  XFree(name);
  return same;
}

bool IsOnScreen(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// A channel of a pixel value scaled to 0..255, whatever the visual's mask.
int Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long maximum = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / maximum);
}

}  // namespace

Connection::Connection(const char* displayName) : display_(XOpenDisplay(displayName)) {
  if (display_ == nullptr) {
    throw std::runtime_error(std::string("cannot open X display ") + XDisplayName(displayName));
  }
}

Connection::~Connection() { XCloseDisplay(display_); }

Window RootWindowOf(Display* display) { return DefaultRootWindow(display); }

std::optional<Window> FindWindowByTitle(Display* display, const std::string& title) {
  std::deque<Window> pending{RootWindowOf(display)};
  while (!pending.empty()) {
    const Window window = pending.front();
    pending.pop_front();
    if (HasTitle(display, window, title) && IsOnScreen(display, window)) return window;
    for (const Window child : Children(display, window)) pending.push_back(child);
  }
  return std::nullopt;
}

std::optional<Window> WaitForWindowByTitle(Display* display, const std::string& title,
                                           std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (auto window = FindWindowByTitle(display, title)) return window;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

Geometry ScreenGeometry(Display* display, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  int x = 0;
  int y = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, RootWindowOf(display), 0, 0, &x, &y, &child);
  return Geometry{x, y, attributes.width, attributes.height};
}

Geometry GeometryInParent(Display* display, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  return Geometry{attributes.x, attributes.y, attributes.width, attributes.height};
}

std::vector<Window> Children(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return {};
  std::vector<Window> result(children, children + count);
  if (children != nullptr) XFree(children);
  return result;
}

Rgb ScreenPixel(Display* display, Window window, int x, int y) {
  // Read from the root window: that is what the screen shows, whichever window drew it.
  const Geometry place = ScreenGeometry(display, window);
  XImage* image = XGetImage(display, RootWindowOf(display), place.x + x, place.y + y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the screen");
  const unsigned long pixel = XGetPixel(image, 0, 0);
  const bool trueColor = image->red_mask != 0;
  const Rgb rgb{Channel(pixel, image->red_mask), Channel(pixel, image->green_mask), Channel(pixel, image->blue_mask)};
  XDestroyImage(image);
  if (trueColor) return rgb;
  // A colormapped screen (8-bit PseudoColor): the pixel is an index into the colormap.
  XColor color{};
  color.pixel = pixel;
  XQueryColor(display, DefaultColormap(display, DefaultScreen(display)), &color);
  return Rgb{color.red >> 8, color.green >> 8, color.blue >> 8};
}

void SendDeleteWindow(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

void ExposeArea(Display* display, Window window, const Geometry& area) {
  XClearArea(display, window, area.x, area.y, static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
             True);
  XFlush(display);
}

void MoveResize(Display* display, Window window, const Geometry& bounds) {
  XMoveResizeWindow(display, window, bounds.x, bounds.y, static_cast<unsigned>(bounds.width),
                    static_cast<unsigned>(bounds.height));
  XFlush(display);
}

}  // namespace xprobe
