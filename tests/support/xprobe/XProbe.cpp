// The queries of XProbe.h, in plain Xlib.
#include "XProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstring>
#include <deque>
#include <set>
#include <stdexcept>
#include <thread>

namespace xprobe {
namespace {

// The name that XFetchName hands over is Xlib's allocation, so it is compared before XFree. A
// window without WM_NAME matches no title, not even an empty one.
bool HasTitle(Display* display, Window window, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
  const bool same = title == name;
  XFree(name);
  return same;
}

// IsViewable needs every ancestor to be mapped too; a mapped window inside an unmapped frame does
// not count. A failed query, as for a window that has just gone, counts as not on screen.
bool IsOnScreen(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// A channel of a pixel value scaled to 0..255, whatever the visual's mask.
int Channel(unsigned long pixel, unsigned long mask) {
  // A zero mask has no lowest set bit to shift to, and the division below would be by zero.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long maximum = mask >> shift;
  // With mask 0xF800 the shift is 11 and the maximum 31, so pixel 0x8000 gives 16 * 255 / 31 =
  // 131, and a full channel gives exactly 255.
  return static_cast<int>(((pixel & mask) >> shift) * 255 / maximum);
}

// The handler that was in place before the probe's, and the connections whose vanished windows are
// ignored. Xlib has one error handler for the whole process, so the display must be looked up for
// each error.
XErrorHandler otherHandler = nullptr;
std::set<Display*> probeDisplays;

// The probe looks at other programs' windows, which may go at any moment between two of its
// requests: asking about a window that is gone is not an error of the probe's. Errors of
// other connections (a backend's in the same process) go where they went before.
int IgnoreVanishedWindows(Display* display, XErrorEvent* error) {
  if (probeDisplays.contains(display) && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    return 0;
  }
  // Other errors on a probe connection, such as BadMatch, are passed on as well.
  return otherHandler != nullptr ? otherHandler(display, error) : 0;
}

}  // namespace

Connection::Connection(const char* displayName) : display_(XOpenDisplay(displayName)) {
  if (display_ == nullptr) {
    // XDisplayName turns a null name into the one from the DISPLAY variable, so the message names
    // the display that was really tried.
    throw std::runtime_error(std::string("cannot open X display ") + XDisplayName(displayName));
  }
  probeDisplays.insert(display_);
  const XErrorHandler previous = XSetErrorHandler(IgnoreVanishedWindows);
  // A second Connection gets the probe's own handler back as the previous one. Storing that would
  // make IgnoreVanishedWindows call itself without end.
  if (previous != IgnoreVanishedWindows) otherHandler = previous;
}

Connection::~Connection() {
  // Taken out while the pointer is still valid: a display opened later could get the same address
  // and would be mistaken for a probe connection.
  probeDisplays.erase(display_);
  XCloseDisplay(display_);
}

Window RootWindowOf(Display* display) { return DefaultRootWindow(display); }

std::optional<Window> FindWindowByTitle(Display* display, const std::string& title) {
  // Breadth first: the queue holds the windows still to be looked at, so of two matches the one
  // nearer the root wins. A window that vanishes during the walk fails the test and adds no
  // children.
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
    // Searching comes before the look at the clock, so even a zero timeout gets one full search.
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
  // The attributes' x and y count from the parent, which may be a window manager's frame.
  // Translating the window's own (0, 0) to the root gives the screen position however deep the
  // window is nested.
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
  // A window that is gone has no children here, which lets FindWindowByTitle carry on with the
  // rest of its queue.
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return {};
  // Without children the pointer is null and the count 0, which makes an empty range. The order is
  // the server's stacking order, bottom window first.
  std::vector<Window> result(children, children + count);
  if (children != nullptr) XFree(children);
  return result;
}

Rgb ScreenPixel(Display* display, Window window, int x, int y) {
  // Read from the root window: that is what the screen shows, whichever window drew it.
  const Geometry place = ScreenGeometry(display, window);
  // The point must lie on the screen, or the server answers BadMatch, which IgnoreVanishedWindows
  // does not swallow.
  XImage* image = XGetImage(display, RootWindowOf(display), place.x + x, place.y + y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the screen");
  const unsigned long pixel = XGetPixel(image, 0, 0);
  // The masks belong to the image, so they are read before it is destroyed. On a colormapped
  // visual they are 0 and the rgb computed below is not used.
  const bool trueColor = image->red_mask != 0;
  const Rgb rgb{Channel(pixel, image->red_mask), Channel(pixel, image->green_mask), Channel(pixel, image->blue_mask)};
  XDestroyImage(image);
  if (trueColor) return rgb;
  // A colormapped screen (8-bit PseudoColor): the pixel is an index into the colormap.
  XColor color{};
  color.pixel = pixel;
  XQueryColor(display, DefaultColormap(display, DefaultScreen(display)), &color);
  // XColor channels have 16 bits; the upper byte is the 0..255 value, so 0x8000 becomes 128.
  return Rgb{color.red >> 8, color.green >> 8, color.blue >> 8};
}

std::vector<Rgb> ScreenPixels(Display* display, Window window) {
  const Geometry place = ScreenGeometry(display, window);
  return ScreenPixels(display, window, Geometry{0, 0, place.width, place.height});
}

std::vector<Rgb> ScreenPixels(Display* display, Window window, const Geometry& area) {
  const Geometry place = ScreenGeometry(display, window);
  XImage* image = XGetImage(display, RootWindowOf(display), place.x + area.x, place.y + area.y,
                            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the screen");
  std::vector<Rgb> pixels;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      pixels.push_back(
          {Channel(pixel, image->red_mask), Channel(pixel, image->green_mask), Channel(pixel, image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return pixels;
}

void SendDeleteWindow(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  // Format 32 makes Xlib send the data as longs, which is how the protocol atom and the time stamp
  // are stored below.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events that client selected.
  XSendEvent(display, window, False, NoEventMask, &event);
  // Sending has no reply to wait for; without the flush the request could stay in Xlib's output
  // buffer. The other functions here that end in XFlush need it for the same reason.
  XFlush(display);
}

void ExposeArea(Display* display, Window window, const Geometry& area) {
  // The last argument asks for Expose events along with the clearing. A width or height of 0
  // reaches to the window's right or bottom edge.
  XClearArea(display, window, area.x, area.y, static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
             True);
  XFlush(display);
}

void DestroyWindow(Display* display, Window window) {
  XDestroyWindow(display, window);
  XFlush(display);
}

void MoveResize(Display* display, Window window, const Geometry& bounds) {
  // The position counts from the parent window. Where a window manager redirects its windows'
  // requests, it receives this as a wish and decides the outcome, so the new bounds need not hold
  // on return.
  XMoveResizeWindow(display, window, bounds.x, bounds.y, static_cast<unsigned>(bounds.width),
                    static_cast<unsigned>(bounds.height));
  XFlush(display);
}

void Resize(Display* display, Window window, int width, int height) {
  XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFlush(display);
}

SizeHints NormalSizeHints(Display* display, Window window) {
  XSizeHints hints{};
  long supplied = 0;
  SizeHints limits;
  if (XGetWMNormalHints(display, window, &hints, &supplied) == 0) return limits;
  // A size field means something only when its flag is set; otherwise the limits stay 0.
  if ((hints.flags & PMinSize) != 0) {
    // A window is at least 1 pixel in each direction anyway, so a minimum of 1 bounds nothing and
    // is reported as 0.
    limits.minWidth = hints.min_width > 1 ? hints.min_width : 0;
    limits.minHeight = hints.min_height > 1 ? hints.min_height : 0;
  }
  // 65535, X's largest size, stands for no bound in one direction.
  if ((hints.flags & PMaxSize) != 0) {
    // Each direction is judged alone: a maximum of 800 x 65535 gives maxWidth 800 and maxHeight 0.
    limits.maxWidth = hints.max_width < 65535 ? hints.max_width : 0;
    limits.maxHeight = hints.max_height < 65535 ? hints.max_height : 0;
  }
  return limits;
}

void SetResources(Display* display, const std::string& text) {
  const Atom resources = XInternAtom(display, "RESOURCE_MANAGER", False);
  if (text.empty()) {
    XDeleteProperty(display, RootWindowOf(display), resources);
  } else {
    XChangeProperty(display, RootWindowOf(display), resources, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  }
  // Waits until the server has handled the change, so that a program started after this call finds
  // the new resources.
  XSync(display, False);
}

Geometry ScreenBounds(Display* display) {
  return Geometry{0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
}

bool WindowManagerAnswers(Display* display, std::chrono::milliseconds timeout) {
  // The probe window is never mapped; it only gives the window manager something to put its answer
  // on.
  const Window probe = XCreateSimpleWindow(display, RootWindowOf(display), 0, 0, 100, 100, 0, 0, 0);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = probe;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool answered = false;
  // Asked again and again: a window manager that is still starting lets requests go by.
  for (int tries = 0; !answered && std::chrono::steady_clock::now() < deadline; ++tries) {
    // Tries 0, 10, 20 and so on send the request, about every 100 ms, while the answer is looked
    // for after each 10 ms sleep. A zero timeout sends nothing and returns false.
    if (tries % 10 == 0) {
      // The event goes to the root with the substructure masks, which is where a window manager
      // listens; the window it concerns is named inside the event.
      XSendEvent(display, RootWindowOf(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
      XFlush(display);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The extents are four numbers: left, right, top and bottom. Any other count, including an
    // absent property, is no answer yet.
    answered = CardinalProperty(display, probe, "_NET_FRAME_EXTENTS").size() == 4;
  }
  XDestroyWindow(display, probe);
  XSync(display, False);
  return answered;
}

std::pair<std::string, std::string> ClassHint(Display* display, Window window) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) return {};
  // Copied into strings first, because both names are separate Xlib allocations that are released
  // below.
  std::pair<std::string, std::string> names{hint.res_name != nullptr ? hint.res_name : "",
                                            hint.res_class != nullptr ? hint.res_class : ""};
  XFree(hint.res_name);
  XFree(hint.res_class);
  return names;
}

std::vector<long> CardinalProperty(Display* display, Window window, const std::string& name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  const Atom property = XInternAtom(display, name.c_str(), False);
  // Reads at most 64 items and accepts any property type, so window and atom lists come through as
  // well as cardinals.
  if (XGetWindowProperty(display, window, property, 0, 64, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) == Success &&
      format == 32 && data != nullptr) {
    // Xlib hands out format 32 items as an array of long, even where a long has 64 bits; reading
    // them as 32-bit integers would split each item.
    const auto* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

bool TakesInputFocus(Display* display, Window window) {
  XWMHints* hints = XGetWMHints(display, window);
  if (hints == nullptr) return false;
  // The input field counts only when InputHint is set; a window that leaves it unset is reported
  // as not taking the focus.
  const bool input = (hints->flags & InputHint) != 0 && hints->input != 0;
  XFree(hints);
  return input;
}

bool WindowManagerRunning(Display* display) {
  const std::vector<long> check = CardinalProperty(display, RootWindowOf(display), "_NET_SUPPORTING_WM_CHECK");
  if (check.empty()) return false;
  // A window manager that has gone leaves the root's property naming a window that is gone.
  XSync(display, False);
  const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const std::vector<long> self = CardinalProperty(display, static_cast<Window>(check[0]), "_NET_SUPPORTING_WM_CHECK");
  // Brings in any error of the query before the handler is put back.
  XSync(display, False);
  XSetErrorHandler(previous);
  // The window must name itself in the same property. A stale id fails this, even if another
  // window has taken it over in the meantime.
  return !self.empty() && self[0] == check[0];
}

}  // namespace xprobe
