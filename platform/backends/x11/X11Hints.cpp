// What a well-behaved top-level window tells the window manager: WM_CLASS, _NET_WM_PID with
// WM_CLIENT_MACHINE, WM_HINTS, the normal size hints, its frame and type, its state and
// full-screen switch (_NET_WM_STATE); and what the display says of itself: its resolution
// (Xft.dpi) and work area.
#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "X11Backend.h"
#include "X11ErrorTrap.h"

namespace plat::x11 {
namespace {

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

void SetCardinal(Display* display, Window window, const char* property, long value) {
  XChangeProperty(display, window, Intern(display, property), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

void SetAtoms(Display* display, Window window, const char* property, const std::vector<Atom>& atoms) {
  XChangeProperty(display, window, Intern(display, property), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

// The 32-bit items of a property as longs, as Xlib gives them; empty when it is not there.
std::vector<long> ReadLongs(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count, &after,
                         &data) == Success &&
      format == 32 && data != nullptr) {
    const auto* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

void SetClassHint(Display* display, Window window, const std::string& className) {
  // The program's name as it was started, so that a session or a rule can tell programs apart.
  std::string name = program_invocation_short_name != nullptr ? program_invocation_short_name : "ogl";
  std::string cls = className;
  XClassHint hint{name.data(), cls.data()};
  XSetClassHint(display, window, &hint);
}

void SetClientIdentity(Display* display, Window window) {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  char* hostList[] = {host};
  XTextProperty machine{};
  if (XStringListToTextProperty(hostList, 1, &machine) != 0) {
    XSetWMClientMachine(display, window, &machine);
    XFree(machine.value);
  }
  SetCardinal(display, window, "_NET_WM_PID", static_cast<long>(getpid()));
}

// No decorations for a window without a caption (bsNone), through the Motif hints that
// window managers read for it.
void SetDecorations(Display* display, Window window, std::uint32_t style) {
  if ((style & WS_CAPTION) == WS_CAPTION) return;
  constexpr long kDecorationsFlag = 1L << 1;
  const long hints[5] = {kDecorationsFlag, 0, 0, 0, 0};
  const Atom motif = Intern(display, "_MOTIF_WM_HINTS");
  XChangeProperty(display, window, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
}

void SetWindowType(Display* display, Window window, std::uint32_t exStyle) {
  const char* type = (exStyle & WS_EX_TOOLWINDOW) != 0      ? "_NET_WM_WINDOW_TYPE_UTILITY"
                     : (exStyle & WS_EX_DLGMODALFRAME) != 0 ? "_NET_WM_WINDOW_TYPE_DIALOG"
                                                            : "_NET_WM_WINDOW_TYPE_NORMAL";
  SetAtoms(display, window, "_NET_WM_WINDOW_TYPE", {Intern(display, type)});
}

// _NET_WM_STATE as the record asks for it, for a window that is not mapped yet.
void SetInitialNetState(Display* display, const X11Window& window) {
  std::vector<Atom> atoms;
  if (window.state == wsMaximized) {
    atoms.push_back(Intern(display, "_NET_WM_STATE_MAXIMIZED_VERT"));
    atoms.push_back(Intern(display, "_NET_WM_STATE_MAXIMIZED_HORZ"));
  }
  if (window.fullScreen) atoms.push_back(Intern(display, "_NET_WM_STATE_FULLSCREEN"));
  SetAtoms(display, window.handle, "_NET_WM_STATE", atoms);
}

void SetWmHints(Display* display, const X11Window& window) {
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;  // the program takes the keyboard focus the usual way
  hints.initial_state = window.state == wsMinimized ? IconicState : NormalState;
  XSetWMHints(display, window.handle, &hints);
}

}  // namespace

void X11Backend::WindowMade(core::WindowRecord& window, const WindowParams& params) {
  if (IsTopLevel(window)) SetUpTopLevel(static_cast<X11Window&>(window), params);
}

void X11Backend::SetUpTopLevel(X11Window& window, const WindowParams& params) {
  const Window handle = window.handle;
  window.placedBySystem = params.x == CW_USEDEFAULT;
  SetClassHint(display_, handle, params.className);
  SetClientIdentity(display_, handle);
  SetWmHints(display_, window);
  SetDecorations(display_, handle, params.style);
  SetWindowType(display_, handle, params.exStyle);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, handle, &attributes);
  XSelectInput(display_, handle, attributes.your_event_mask | PropertyChangeMask);
  WaitForFrameExtents(window);
  WriteNormalHints(window);
}

void X11Backend::WriteNormalHints(const X11Window& window) {
  const TRect& f = window.frame;
  const int frameWidth = f.Left + f.Right;
  const int frameHeight = f.Top + f.Bottom;
  XSizeHints hints{};
  hints.flags = USSize | PWinGravity | (window.placedBySystem ? 0 : USPosition);
  hints.x = window.x - f.Left;
  hints.y = window.y - f.Top;
  hints.width = window.xWidth;
  hints.height = window.xHeight;
  // North-west: the place is the frame's top left corner, as the class library means it.
  hints.win_gravity = NorthWestGravity;
  const auto client = [](int outer, int frame, int none) { return outer > 0 ? std::max(outer - frame, 1) : none; };
  if ((window.style & WS_THICKFRAME) == 0) {
    hints.flags |= PMinSize | PMaxSize;
    hints.min_width = hints.max_width = window.xWidth;
    hints.min_height = hints.max_height = window.xHeight;
  } else {
    if (window.minimum.cx > 0 || window.minimum.cy > 0) hints.flags |= PMinSize;
    if (window.maximum.cx > 0 || window.maximum.cy > 0) hints.flags |= PMaxSize;
    hints.min_width = client(window.minimum.cx, frameWidth, 1);
    hints.min_height = client(window.minimum.cy, frameHeight, 1);
    hints.max_width = client(window.maximum.cx, frameWidth, 65535);
    hints.max_height = client(window.maximum.cy, frameHeight, 65535);
  }
  XSetWMNormalHints(display_, window.handle, &hints);
}

void X11Backend::ConstraintsChanged(core::WindowRecord& window) { WriteNormalHints(static_cast<X11Window&>(window)); }

bool X11Backend::WindowManagerSupports(const char* atom) {
  const Window root = RootWindow(display_, screen_);
  const Atom check = Intern(display_, "_NET_SUPPORTING_WM_CHECK");
  const std::vector<long> wm = ReadLongs(display_, root, check, XA_WINDOW);
  if (wm.empty()) return false;
  // A window manager that went away leaves the root's property behind; its window is gone.
  std::vector<long> self;
  {
    ErrorTrap trap(display_);
    self = ReadLongs(display_, static_cast<Window>(wm[0]), check, XA_WINDOW);
    if (trap.Failed()) return false;
  }
  if (self.empty() || self[0] != wm[0]) return false;
  const std::vector<long> supported = ReadLongs(display_, root, Intern(display_, "_NET_SUPPORTED"), XA_ATOM);
  return std::find(supported.begin(), supported.end(), static_cast<long>(Intern(display_, atom))) != supported.end();
}

void X11Backend::SendNetWmState(const X11Window& window, bool add, const char* first, const char* second) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window.handle;
  event.xclient.message_type = Intern(display_, "_NET_WM_STATE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = add ? 1 : 0;
  event.xclient.data.l[1] = static_cast<long>(Intern(display_, first));
  event.xclient.data.l[2] = second != nullptr ? static_cast<long>(Intern(display_, second)) : 0;
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display_, RootWindow(display_, screen_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void X11Backend::StateRequested(core::WindowRecord& record) {
  auto& window = static_cast<X11Window&>(record);
  if (!window.shown) {
    SetWmHints(display_, window);
    SetInitialNetState(display_, window);
    return;
  }
  if (window.state == wsMinimized) {
    XIconifyWindow(display_, window.handle, screen_);
    return;
  }
  XMapWindow(display_, window.handle);  // back from an icon
  SendNetWmState(window, window.state == wsMaximized, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
}

void X11Backend::FullScreenRequested(core::WindowRecord& record) {
  auto& window = static_cast<X11Window&>(record);
  if (WindowManagerSupports("_NET_WM_STATE_FULLSCREEN")) {
    if (window.shown) {
      SendNetWmState(window, window.fullScreen, "_NET_WM_STATE_FULLSCREEN", nullptr);
    } else {
      SetInitialNetState(display_, window);
    }
    return;
  }
  // Nobody else covers the screen: the window does it itself, without a frame to lose.
  const TBounds to = window.fullScreen
                         ? TBounds{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)}
                         : window.restoreBounds;
  MovedBySystem(window, to.Left, to.Top, to.Width, to.Height);
  ApplyGeometry(window);
}

void X11Backend::ReportNetWmState(X11Window& window) {
  const std::vector<long> wmState =
      ReadLongs(display_, window.handle, Intern(display_, "WM_STATE"), Intern(display_, "WM_STATE"));
  const std::vector<long> net = ReadLongs(display_, window.handle, Intern(display_, "_NET_WM_STATE"), XA_ATOM);
  const auto has = [&](const char* atom) {
    return std::find(net.begin(), net.end(), static_cast<long>(Intern(display_, atom))) != net.end();
  };
  TWindowState state = wsNormal;
  if ((!wmState.empty() && wmState[0] == IconicState) || has("_NET_WM_STATE_HIDDEN")) {
    state = wsMinimized;
  } else if (has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ")) {
    state = wsMaximized;
  }
  StateChangedBySystem(window, state);
  frameSync_->IconicChanged(window.handle, state == wsMinimized);
}

TRect X11Backend::ScreenWorkArea() {
  const std::vector<long> area =
      ReadLongs(display_, RootWindow(display_, screen_), Intern(display_, "_NET_WORKAREA"), XA_CARDINAL);
  if (area.size() >= 4) {
    return TRect{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[0] + area[2]),
                 static_cast<int>(area[1] + area[3])};
  }
  return TRect{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
}

namespace {

int ReadResolution(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (resources == nullptr) return 96;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  char* type = nullptr;
  XrmValue value{};
  int dpi = 96;
  if (database != nullptr && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) != 0 &&
      value.addr != nullptr) {
    const double given = std::strtod(value.addr, nullptr);
    if (given >= 1.0 && given < 10000.0) dpi = static_cast<int>(std::lround(given));
  }
  if (database != nullptr) XrmDestroyDatabase(database);
  return dpi;
}

}  // namespace

// Read once: Xlib takes the resources when the display is opened.
int X11Backend::ScreenResolution() {
  if (resolution_ == 0) resolution_ = ReadResolution(display_);
  return resolution_;
}

}  // namespace plat::x11
