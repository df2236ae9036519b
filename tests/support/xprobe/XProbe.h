// Looks at the windows of a running program from outside, through a connection of its own:
// finds a top-level window by title, reads geometry and screen pixels, asks a window to
// close the way a window manager's close box does, exposes and moves it as the system would,
// and makes the user's pointer and keys with XTest.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Xlib's own declarations of the two types, repeated so that users of the probe stay clear
// of Xlib's macros (None, Bool, Status), which collide with GoogleTest's names.
typedef struct _XDisplay Display;
typedef unsigned long Window;

namespace xprobe {

struct Geometry {
  int x = 0;  // for a top-level window: on the screen; for a child: in its parent
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A display connection, closed when it goes. Raises std::runtime_error when the display
// cannot be opened.
class Connection {
 public:
  explicit Connection(const char* displayName = nullptr);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  [[nodiscard]] Display* display() const { return display_; }

 private:
  Display* display_;
};

Window RootWindowOf(Display* display);

// The first viewable window with this title (WM_NAME), searched from the root down so that
// a window-manager frame around it does not hide it.
std::optional<Window> FindWindowByTitle(Display* display, const std::string& title);
std::optional<Window> WaitForWindowByTitle(Display* display, const std::string& title,
                                           std::chrono::milliseconds timeout);

// Position on the screen and size.
Geometry ScreenGeometry(Display* display, Window window);
// Position in the parent window and size.
Geometry GeometryInParent(Display* display, Window window);
std::vector<Window> Children(Display* display, Window window);

// The colour the screen shows at (x, y) of the window, children and all.
Rgb ScreenPixel(Display* display, Window window, int x, int y);
// What the screen shows of the whole window, row by row from the top, in one request.
std::vector<Rgb> ScreenPixels(Display* display, Window window);
// The same of `area` of the window, which must lie on the screen.
std::vector<Rgb> ScreenPixels(Display* display, Window window, const Geometry& area);

// Sends WM_PROTOCOLS/WM_DELETE_WINDOW, as a window manager does for its close box.
void SendDeleteWindow(Display* display, Window window);

// Makes the server expose an area of the window, as uncovering it does.
void ExposeArea(Display* display, Window window, const Geometry& area);
// Destroys a window of another client, as xdotool's windowclose or a session manager does.
void DestroyWindow(Display* display, Window window);
// Moves and resizes a window from outside, as a window manager does.
void MoveResize(Display* display, Window window, const Geometry& bounds);
// Resizes a window from outside, leaving its place to whoever manages it.
void Resize(Display* display, Window window, int width, int height);

// --- What a program told the window manager, and the display's own settings.

// The minimum and maximum sizes of WM_NORMAL_HINTS; 0 where the hints bound nothing.
struct SizeHints {
  int minWidth = 0;
  int minHeight = 0;
  int maxWidth = 0;
  int maxHeight = 0;
  friend bool operator==(const SizeHints&, const SizeHints&) = default;
};
SizeHints NormalSizeHints(Display* display, Window window);
// Replaces the server's resources (RESOURCE_MANAGER on the root, as xrdb does); empty
// text removes them. Programs read them when they open the display.
void SetResources(Display* display, const std::string& text);
// The size of the default screen, at (0, 0).
Geometry ScreenBounds(Display* display);
// WM_CLASS: the instance name and the class name.
std::pair<std::string, std::string> ClassHint(Display* display, Window window);
// The 32-bit items of a CARDINAL property (_NET_WM_PID, _NET_FRAME_EXTENTS); empty without it.
std::vector<long> CardinalProperty(Display* display, Window window, const std::string& name);
// WM_HINTS says that the window takes the keyboard focus.
bool TakesInputFocus(Display* display, Window window);
// A window manager that says so (_NET_SUPPORTING_WM_CHECK) runs on the display.
bool WindowManagerRunning(Display* display);
// The window manager answers requests: it gave a window of the probe's its frame extents
// (_NET_REQUEST_FRAME_EXTENTS) within `timeout`.
bool WindowManagerAnswers(Display* display, std::chrono::milliseconds timeout);

// The user's input, synthesised with XTest; each returns once the server has taken it.
// Moves the pointer to (x, y) of the window's client area.
void MovePointerTo(Display* display, Window window, int x, int y);
// Button 1 to 9: 1 left, 2 middle, 3 right, 4 to 7 the wheel's notches, 8 and 9 the side buttons.
void PressButton(Display* display, unsigned button, bool down);
// Presses or releases the key that has this key symbol (XK_...) in the keyboard map.
void PressKeySymbol(Display* display, unsigned long symbol, bool down);
// Gives a key code without symbols the key symbol `symbol`, then presses and releases it.
void TypeOnSpareKey(Display* display, unsigned long symbol);
// Gives a key code without symbols the key symbol `symbol`, as xmodmap does, and returns
// the code; each call takes another code. 0 when none is left.
unsigned MapSpareKey(Display* display, unsigned long symbol);
void PressKeyCode(Display* display, unsigned code, bool down);
// What tells the pointer's shape on the screen from another (XFixes): equal for equal
// images, "none" for an image without a visible pixel.
std::string CursorImageIdentity(Display* display);

}  // namespace xprobe
