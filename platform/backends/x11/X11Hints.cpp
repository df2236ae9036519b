// What a well-behaved top-level window tells the window manager: WM_CLASS, _NET_WM_PID with
// WM_CLIENT_MACHINE, WM_HINTS, the normal size hints, its frame and type, its state and
// full-screen switch (_NET_WM_STATE).
#include <X11/Xatom.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "X11Backend.h"
#include "X11Properties.h"

namespace plat::x11 {
namespace {

// A name the server does not know yet is created, not answered with None, so callers write and
// compare the atom without a check.
Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

// Xlib takes items of format 32 as an array of C long, even where a long has 64 bits, so the value
// must stay a long; an int here would make Xlib read past it.
void SetCardinal(Display* display, Window window, const char* property, long value) {
  XChangeProperty(display, window, Intern(display, property), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

// An Atom is an unsigned long, so the vector already has the layout Xlib wants for format 32. An
// empty vector still replaces the property and so clears what stood there.
void SetAtoms(Display* display, Window window, const char* property, const std::vector<Atom>& atoms) {
  XChangeProperty(display, window, Intern(display, property), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

void SetClassHint(Display* display, Window window, const std::string& className) {
  // The program's name as it was started, so that a session or a rule can tell programs apart.
  std::string name = program_invocation_short_name != nullptr ? program_invocation_short_name : "ogl";
  // XClassHint wants pointers to writable characters, hence the local copies; they only have to
  // live until XSetClassHint returns.
  std::string cls = className;
  XClassHint hint{name.data(), cls.data()};
  XSetClassHint(display, window, &hint);
}

void SetClientIdentity(Display* display, Window window) {
  // The zeroed array and the size less one keep the name terminated even if gethostname cuts it
  // off or fails.
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  char* hostList[] = {host};
  XTextProperty machine{};
  if (XStringListToTextProperty(hostList, 1, &machine) != 0) {
    XSetWMClientMachine(display, window, &machine);
    XFree(machine.value);
  }
  // A process number means something only on its own machine, so it goes with the
  // WM_CLIENT_MACHINE set above.
  SetCardinal(display, window, "_NET_WM_PID", static_cast<long>(getpid()));
}

// No decorations for a window without a caption (bsNone), through the Motif hints that
// window managers read for it.
void SetDecorations(Display* display, Window window, std::uint32_t style) {
  // WS_CAPTION is a mask of two bits on Win32, WS_BORDER and WS_DLGFRAME, so both must be set: a
  // style with only the border counts as having no caption.
  if ((style & WS_CAPTION) == WS_CAPTION) return;
  constexpr long kDecorationsFlag = 1L << 1;
  // The items are flags, functions, decorations, input mode and status. The flag marks only the
  // decorations item as valid, and its 0 asks for none.
  const long hints[5] = {kDecorationsFlag, 0, 0, 0, 0};
  const Atom motif = Intern(display, "_MOTIF_WM_HINTS");
  XChangeProperty(display, window, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
}

void SetWindowType(Display* display, Window window, std::uint32_t exStyle) {
  // The tool window style is tested first, so a window with both styles becomes a utility window.
  const char* type = (exStyle & WS_EX_TOOLWINDOW) != 0      ? "_NET_WM_WINDOW_TYPE_UTILITY"
                     : (exStyle & WS_EX_DLGMODALFRAME) != 0 ? "_NET_WM_WINDOW_TYPE_DIALOG"
                                                            : "_NET_WM_WINDOW_TYPE_NORMAL";
  SetAtoms(display, window, "_NET_WM_WINDOW_TYPE", {Intern(display, type)});
}

// _NET_WM_STATE as the record asks for it, for a window that is not mapped yet.
void SetInitialNetState(Display* display, const X11Window& window) {
  // Minimized has no atom here, because SetWmHints carries it as the initial state. A normal
  // window writes an empty list, which takes back an earlier request made before mapping.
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

// Asks the window manager to change the state of a mapped window, as EWMH has it.
void SendNetWmState(const X11Window& window, bool add, const char* first, const char* second) {
  Display* display = window.connection.XDisplay();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window.handle;
  event.xclient.message_type = Intern(display, "_NET_WM_STATE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = add ? 1 : 0;
  event.xclient.data.l[1] = static_cast<long>(Intern(display, first));
  event.xclient.data.l[2] = second != nullptr ? static_cast<long>(Intern(display, second)) : 0;
  event.xclient.data.l[3] = 1;  // from an application
  SendToRoot(window.connection, event);
}

}  // namespace

void SetUpTopLevel(X11Window& window, const WindowParams& params) {
  Display* display = window.connection.XDisplay();
  const Window handle = window.handle;
  window.placedBySystem = params.x == CW_USEDEFAULT;
  SetClassHint(display, handle, params.className);
  SetClientIdentity(display, handle);
  SetWmHints(display, window);
  SetDecorations(display, handle, params.style);
  SetWindowType(display, handle, params.exStyle);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, handle, &attributes);
  XSelectInput(display, handle, attributes.your_event_mask | PropertyChangeMask);
}

void WriteNormalHints(const X11Window& window) {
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
  XSetWMNormalHints(window.connection.XDisplay(), window.handle, &hints);
}

void RequestState(X11Window& window) {
  Display* display = window.connection.XDisplay();
  if (!window.shown) {
    SetWmHints(display, window);
    SetInitialNetState(display, window);
    return;
  }
  if (window.state == wsMinimized) {
    XIconifyWindow(display, window.handle, window.connection.ScreenNumber());
    return;
  }
  XMapWindow(display, window.handle);  // back from an icon
  SendNetWmState(window, window.state == wsMaximized, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool RequestFullScreen(X11Window& window) {
  if (!WindowManagerSupports(window.connection, "_NET_WM_STATE_FULLSCREEN")) return false;
  if (window.shown) {
    SendNetWmState(window, window.fullScreen, "_NET_WM_STATE_FULLSCREEN", nullptr);
  } else {
    SetInitialNetState(window.connection.XDisplay(), window);
  }
  return true;
}

TWindowState ReadState(const X11Window& window) {
  Display* display = window.connection.XDisplay();
  const std::vector<long> wmState =
      ReadLongs(display, window.handle, Intern(display, "WM_STATE"), Intern(display, "WM_STATE"));
  const std::vector<long> net = ReadLongs(display, window.handle, Intern(display, "_NET_WM_STATE"), XA_ATOM);
  const auto has = [&](const char* atom) {
    return std::find(net.begin(), net.end(), static_cast<long>(Intern(display, atom))) != net.end();
  };
  if ((!wmState.empty() && wmState[0] == IconicState) || has("_NET_WM_STATE_HIDDEN")) return wsMinimized;
  if (has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ")) return wsMaximized;
  return wsNormal;
}

void X11Backend::WindowMade(core::WindowRecord& record, const WindowParams& params) {
  if (!IsTopLevel(record)) return;
  auto& window = static_cast<X11Window&>(record);
  SetUpTopLevel(window, params);
  if (const auto frame = WaitForFrameExtents(window)) TakeFrame(window, *frame);
  WriteNormalHints(window);
}

void X11Backend::ConstraintsChanged(core::WindowRecord& window) { WriteNormalHints(static_cast<X11Window&>(window)); }

void X11Backend::StateRequested(core::WindowRecord& window) { RequestState(static_cast<X11Window&>(window)); }

void X11Backend::FullScreenRequested(core::WindowRecord& record) {
  auto& window = static_cast<X11Window&>(record);
  if (RequestFullScreen(window)) return;
  // Nobody else covers the screen: the window does it itself, without a frame to lose.
  Display* display = connection_.XDisplay();
  const TBounds to = window.fullScreen ? TBounds{0, 0, DisplayWidth(display, connection_.ScreenNumber()),
                                                 DisplayHeight(display, connection_.ScreenNumber())}
                                       : window.restoreBounds;
  MovedBySystem(window, to.Left, to.Top, to.Width, to.Height);
  ApplyGeometry(window);
}

void X11Backend::ReportState(X11Window& window) {
  const TWindowState state = ReadState(window);
  StateChangedBySystem(window, state);
  frameSync_.IconicChanged(window.handle, state == wsMinimized);
}

TRect X11Backend::ScreenWorkArea() { return WorkArea(connection_); }

int X11Backend::ScreenResolution() { return connection_.ScreenResolution(); }

}  // namespace plat::x11
