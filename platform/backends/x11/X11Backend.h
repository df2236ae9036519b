// The X11/GLX backend of the window-system seam: Xlib windows whose events feed the core's
// books (Expose into update regions, map state, moves, close requests, the user's input), a
// wait in ppoll() on the X connection until the next tick is due, and GLX visuals and
// contexts behind the Win32-named device-context calls.
//
// Input: core X events; key presses become text through the locale's input method
// (Xutf8LookupString), pointer shapes come from the cursor theme (Xcursor) or the cursor
// font. Emulated: the double-click time and distance are Win32's defaults (500 ms, 4 by 4
// pixels), and the X focus follows the window that has the focus once it can be shown.
//
// A window handle is the X window id; device contexts, rendering contexts and palettes are
// numbered by the backend. Emulated: a window's only pixel format is the GLX visual chosen
// when the window was made (ChoosePixelFormat always gives 1), and on a TrueColor display
// palettes are only kept in the books (RealizePalette maps nothing). Everything runs on the
// thread that created the backend.
#pragma once

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "X11InputMethod.h"
#include "bookkeeping/BookkeepingBackend.h"
#include "platform/Backend.h"

namespace plat::x11 {

class MessageBoxWindow;

// What the backend keeps for one native window besides the core's record.
struct X11Window : core::WindowRecord {
  // The size that X was given: X has no windows of width or height 0.
  int xWidth = 1;
  int xHeight = 1;
  XVisualInfo visual{};
  Colormap colormap = None;  // our own, for a window with a GLX visual
  GC gc = nullptr;           // made on the first FillRect
  int pixelFormat = 0;
  HPALETTE selectedPalette = 0;
  XIC inputContext = nullptr;  // a top-level window's, for the text of key presses
  bool contextTried = false;   // made with the window's first key
};

class X11Backend final : public core::BookkeepingBackend {
 public:
  // The palette that a device context holds before the program selects one.
  static constexpr HPALETTE kDefaultPalette = 1;

  // Opens the display named by DISPLAY; raises Exception naming it when that fails.
  X11Backend();
  ~X11Backend() override;

  void SetNativeWindowText(HWND window, std::string_view text) override;
  void FillRect(HDC dc, const TRect& rect, TColor rgb) override;
  void ShowMessageBox(std::string_view text, std::string_view caption) override;

  HDC GetDC(HWND window) override;
  int ReleaseDC(HWND window, HDC dc) override;
  int DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) override;
  int ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) override;
  bool SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* descriptor) override;
  HPALETTE CreatePalette(const LogPalette* palette) override;
  HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool forceBackground) override;
  unsigned RealizePalette(HDC dc) override;
  bool DeleteObject(HPALETTE object) override;

  HGLRC wglCreateContext(HDC dc) override;
  bool wglDeleteContext(HGLRC context) override;
  bool wglMakeCurrent(HDC dc, HGLRC context) override;
  HGLRC wglGetCurrentContext() override;
  bool SwapBuffers(HDC dc) override;

 protected:
  std::unique_ptr<core::WindowRecord> MakeWindow(const WindowParams& params) override;
  void DestroyWindowTree(core::WindowRecord& root) override;
  void ReleaseWindow(core::WindowRecord& window) override;
  void ShowWindow(core::WindowRecord& window, bool visible) override;
  void MoveWindow(core::WindowRecord& window) override;
  void ReadEvents() override;
  void Wait(std::optional<Time> until) override;
  [[nodiscard]] Time TimeNow() override;
  void Doze(Time until) override;
  void LocatePointer(core::InputEvent& move) override;
  void FocusWindow(HWND window) override;
  void ShowCursor(core::WindowRecord& window) override;

 private:
  X11Window* FindWindow(HWND handle) const;
  X11Window* FindWindowByDC(HDC dc) const;

  // The GLX visual of a window with its own device context, or the visual it inherits.
  [[nodiscard]] XVisualInfo ChooseGLVisual();
  [[nodiscard]] XVisualInfo InheritedVisual(HWND parent);
  [[nodiscard]] int GLAttribute(const XVisualInfo& visual, int attribute);
  // Creates the X window of `record` inside a trap of protocol errors; false when refused.
  bool CreateXWindow(X11Window& record, const WindowParams& params);

  void HandleEvent(const XEvent& event);
  void HandleConfigure(X11Window& window, const XConfigureEvent& event);

  // --- Input (X11Input.cpp, X11Cursors.cpp).

  // The events that every window of the backend selects. Moves come as hints: the server
  // sends one and no more until the program asks where the pointer is, which it does once
  // per delivered move, so that a mouse moving a thousand times a second costs a round trip
  // per frame.
  static constexpr long kWindowEvents = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                                        ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                        PointerMotionHintMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask;
  [[nodiscard]] static bool IsInputEvent(int type);
  void HandleInput(X11Window& window, const XEvent& event);
  void HandleButton(X11Window& window, const XButtonEvent& event);
  void HandleKey(X11Window& window, const XKeyEvent& event);
  void HandleCrossing(X11Window& window, const XCrossingEvent& event);
  void HandleFocus(X11Window& window, const XFocusChangeEvent& event);
  [[nodiscard]] X11Window& TopLevelOf(X11Window& window) const;
  // The input context of a top-level window, made when it is first needed.
  XIC ContextOf(X11Window& topLevel);
  // Gives the X focus to the window with the focus once it can take it.
  void FollowFocus();
  // The X cursor of a TCursor, made on first use.
  [[nodiscard]] ::Cursor PointerShape(int cursor);

  Display* display_ = nullptr;
  int screen_ = 0;

  std::map<HGLRC, GLXContext> contexts_;
  std::set<HPALETTE> palettes_;
  std::vector<MessageBoxWindow*> openBoxes_;
  HDC nextDC_ = 1;
  HGLRC nextContext_ = 1;
  HPALETTE nextPalette_ = kDefaultPalette + 1;
  std::unique_ptr<InputMethod> inputMethod_;
  std::map<int, ::Cursor> cursors_;
  // The time of each key's last press that the input method took: it may hand it back.
  std::array<::Time, 256> keyPressTimes_{};
  HWND xFocus_ = 0;  // the window that was last given the X focus
};

}  // namespace plat::x11
