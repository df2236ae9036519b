// Sizes on X11: what X can hold (16-bit sizes and places), the geometry given to X for a
// record (a top-level window's outer place), the frame that a window manager reports
// (_NET_FRAME_EXTENTS), ConfigureNotify events merged and translated once per batch, the
// wait for the Expose events of the program's own resizes, and the largest GL frame.
#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "X11Backend.h"
#include "X11ErrorTrap.h"

namespace plat::x11 {
namespace {

constexpr int kLargestSize = 65535;     // X's CARD16
constexpr int kSmallestPlace = -32768;  // X's INT16
constexpr int kLargestPlace = 32767;
constexpr std::chrono::milliseconds kFrameExtentsWait{500};
constexpr std::chrono::milliseconds kFirstExposeWait{1000};

Atom FrameExtentsAtom(Display* display) { return XInternAtom(display, "_NET_FRAME_EXTENTS", False); }

}  // namespace

void X11Backend::ClampToSystem(core::WindowRecord& window) {
  window.x = std::clamp(window.x, kSmallestPlace, kLargestPlace);
  window.y = std::clamp(window.y, kSmallestPlace, kLargestPlace);
  window.width = std::clamp(window.width, 0, kLargestSize);
  window.height = std::clamp(window.height, 0, kLargestSize);
}

void ApplyGeometry(X11Window& window) {
  Display* display = window.connection.XDisplay();
  const int width = std::max(window.width, 1);
  const int height = std::max(window.height, 1);
  if (width != window.xWidth || height != window.xHeight) window.connection.NoteResized();
  window.xWidth = width;
  window.xHeight = height;
  // A window manager places a top-level window's frame, whose corner is the outer place.
  const int x = window.parent == 0 ? window.x - window.frame.Left : window.x;
  const int y = window.parent == 0 ? window.y - window.frame.Top : window.y;
  window.configureSerial = NextRequest(display);
  XMoveResizeWindow(display, window.handle, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  FitGLWindow(window);
}

std::optional<TRect> ReadFrameExtents(const X11Window& window) {
  Display* display = window.connection.XDisplay();
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::optional<TRect> frame;
  if (XGetWindowProperty(display, window.handle, FrameExtentsAtom(display), 0, 4, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      format == 32 && count == 4) {
    const auto* e = reinterpret_cast<const long*>(data);
    frame = TRect{static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3])};
  }
  if (data != nullptr) XFree(data);
  return frame;
}

std::optional<TRect> WaitForFrameExtents(const X11Window& window) {
  X11Connection& connection = window.connection;
  Display* display = connection.XDisplay();
  if (!WindowManagerSupports(connection, "_NET_REQUEST_FRAME_EXTENTS")) return std::nullopt;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window.handle;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  SendToRoot(connection, request);
  XFlush(display);
  const auto deadline = std::chrono::steady_clock::now() + kFrameExtentsWait;
  struct Wanted {
    Window window;
    Atom atom;
  } wanted{window.handle, FrameExtentsAtom(display)};
  const auto matches = [](Display*, XEvent* event, XPointer arg) -> Bool {
    const auto* w = reinterpret_cast<const Wanted*>(arg);
    return event->type == PropertyNotify && event->xproperty.window == w->window && event->xproperty.atom == w->atom
               ? True
               : False;
  };
  XEvent event;
  while (XCheckIfEvent(display, &event, matches, reinterpret_cast<XPointer>(&wanted)) == False) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd socket{ConnectionNumber(display), POLLIN, 0};
    poll(&socket, 1, static_cast<int>(left.count()));
  }
  return ReadFrameExtents(window);
}

void X11Backend::TakeFrame(X11Window& window, const TRect& frame) {
  if (frame == window.frame) return;
  TakeFrameWithinOuterBounds(window, frame);
  ApplyGeometry(window);
  WriteNormalHints(window);
  // The outer bounds stay; the client area that the control lays out in has changed.
  window.boundsToReport = true;
}

void X11Backend::HandleProperty(X11Window& window, const XPropertyEvent& event) {
  if (event.atom == FrameExtentsAtom(connection_.XDisplay())) {
    if (const auto frame = ReadFrameExtents(window)) TakeFrame(window, *frame);
  } else if (event.atom == XInternAtom(connection_.XDisplay(), "_NET_WM_STATE", False) ||
             event.atom == XInternAtom(connection_.XDisplay(), "WM_STATE", False)) {
    ReportState(window);
  }
}

std::optional<TBounds> TakeConfigure(X11Window& window, const XConfigureEvent& event) {
  // An event from before the program's own latest move or resize: X will send the one that
  // reports that request, and the books hold it already.
  if (event.serial < window.configureSerial) return std::nullopt;
  const bool resized = event.width != window.xWidth || event.height != window.xHeight;
  if (resized) {
    window.xWidth = event.width;
    window.xHeight = event.height;
    FitGLWindow(window);
  }
  const int width = resized ? event.width : window.width;
  const int height = resized ? event.height : window.height;
  // A synthetic event, sent by a window manager, gives the place on the screen; a real one
  // gives it in the parent, a frame when there is one, and is translated once per batch.
  if (event.send_event) {
    window.translatePending = false;
    return TBounds{event.x, event.y, width, height};
  }
  window.translatePending = true;
  window.pendingWidth = width;
  window.pendingHeight = height;
  return std::nullopt;
}

std::optional<TBounds> TakePendingPlace(X11Window& window) {
  if (!window.translatePending) return std::nullopt;
  window.translatePending = false;
  int x = 0;
  int y = 0;
  Window child = None;
  XTranslateCoordinates(window.connection.XDisplay(), window.handle, window.connection.Root(), 0, 0, &x, &y, &child);
  return TBounds{x, y, window.pendingWidth, window.pendingHeight};
}

void X11Backend::HandleConfigure(X11Window& window, const XConfigureEvent& event) {
  if (const auto place = TakeConfigure(window, event))
    MovedBySystem(window, place->Left, place->Top, place->Width, place->Height);
}

void X11Backend::AwaitExpose(HWND root) {
  for (const HWND each : Windows().Subtree(root)) {
    if (core::WindowRecord* w = Windows().Find(each)) w->awaitingExpose = true;
  }
}

void X11Backend::WaitForFirstExpose(Window window) {
  const auto deadline = std::chrono::steady_clock::now() + kFirstExposeWait;
  // Children that cover the whole client area (an alClient view) take every Expose of the
  // mapping, so an Expose of any window of the tree counts.
  std::vector<Window> tree;
  for (const HWND each : Windows().Subtree(window)) {
    tree.push_back(each);
    if (const auto* w = static_cast<const X11Window*>(Windows().Find(each)); w != nullptr && w->glWindow != None) {
      tree.push_back(w->glWindow);
    }
  }
  // The predicate only looks: every event stays in the queue, in its order.
  struct Looking {
    const std::vector<Window>* tree;
    bool seen;
  } looking{&tree, false};
  const auto spots = [](Display*, XEvent* event, XPointer arg) -> Bool {
    auto* l = reinterpret_cast<Looking*>(arg);
    if (event->type == Expose && std::find(l->tree->begin(), l->tree->end(), event->xexpose.window) != l->tree->end()) {
      l->seen = true;
    }
    return False;
  };
  XEvent unused;
  for (;;) {
    XCheckIfEvent(connection_.XDisplay(), &unused, spots, reinterpret_cast<XPointer>(&looking));
    if (looking.seen) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd socket{ConnectionNumber(connection_.XDisplay()), POLLIN, 0};
    poll(&socket, 1, static_cast<int>(left.count()));
  }
  // The other Expose events came from the same request; the round trip takes them in.
  XSync(connection_.XDisplay(), False);
}

void X11Backend::TranslatePending() {
  for (core::WindowRecord* record : Windows().InCreationOrder()) {
    auto& window = static_cast<X11Window&>(*record);
    if (const auto place = TakePendingPlace(window))
      MovedBySystem(window, place->Left, place->Top, place->Width, place->Height);
  }
}

}  // namespace plat::x11
