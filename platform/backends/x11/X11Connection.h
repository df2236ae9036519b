// The X11 backend's connection: what all its windows share. The display and its screen, the
// GLX driver, the input method, the pointer shapes, colours of a display without TrueColor,
// the screen's resolution, the error report's boxes, the windows another client destroyed,
// and the window with the X focus; and what asks the display or the window manager alone.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "GlxDriver.h"
#include "GlxEntries.h"
#include "X11Cursors.h"
#include "X11InputMethod.h"
#include "XlibCalls.h"
#include "platform/Types.h"

namespace plat::x11 {

class MessageBoxWindow;

class X11Connection {
 public:
  // Opens the display named by DISPLAY; raises Exception naming it when that fails.
  X11Connection();
  // Closes the display; what the windows hold is freed before (see X11Backend's destructor).
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  [[nodiscard]] ::Display* XDisplay() const { return display_; }
  [[nodiscard]] int ScreenNumber() const { return screen_; }
  [[nodiscard]] Window Root() const { return RootWindow(display_, screen_); }
  [[nodiscard]] GlxDriver& Glx() { return *glx_; }
  [[nodiscard]] InputMethod& Input() { return *inputMethod_; }
  [[nodiscard]] PointerShapes& Cursors() { return *cursors_; }
  // The boxes of the error report that are open, the innermost last.
  [[nodiscard]] std::vector<MessageBoxWindow*>& OpenBoxes() { return openBoxes_; }

  [[nodiscard]] unsigned long PixelOf(const XVisualInfo& visual, TColor rgb);
  [[nodiscard]] int ScreenResolution();

  // A window changed its X size: its Expose events are fetched before the next paint, so
  // that they merge with the program's own request.
  void NoteResized() { resizedSinceSync_ = true; }
  void SyncAfterResizes();
  // A window of ours that another client destroyed: requests on it fail until we hear of it.
  void NoteDestroyedBySystem(HWND window) { destroyedBySystem_.insert(window); }
  void ReportUntrappedErrors() const;
  // Gives the X focus to `window` unless it has it already.
  void GiveFocus(HWND window);

 private:
  ::Display* display_ = nullptr;
  int screen_ = 0;
  std::unique_ptr<GlxDriver> glx_;  // OpenGL, on the display
  std::unique_ptr<InputMethod> inputMethod_;
  std::unique_ptr<PointerShapes> cursors_;
  std::map<TColor, unsigned long> allocatedColors_;  // of a display without TrueColor
  std::vector<MessageBoxWindow*> openBoxes_;
  std::set<HWND> destroyedBySystem_;
  int resolution_ = 0;  // read when first asked
  bool resizedSinceSync_ = false;
  HWND xFocus_ = 0;  // the window that was last given the X focus
};

// --- What the display says of itself, and the window manager (X11Screen.cpp).

// The screen's default visual, which a top-level window takes.
[[nodiscard]] XVisualInfo DefaultVisualInfo(const X11Connection& connection);
[[nodiscard]] bool WindowManagerSupports(const X11Connection& connection, const char* atom);
// Sends a client message to the window manager, as EWMH asks.
void SendToRoot(const X11Connection& connection, XEvent& event);
[[nodiscard]] TRect WorkArea(const X11Connection& connection);

}  // namespace plat::x11
