// The X11/GLX backend of the window-system seam: Xlib windows whose events feed the core's
// books (Expose into update regions, map state, moves, close requests, the user's input), a
// wait in ppoll() on the X connection until the next tick is due, and GLX visuals and
// contexts behind the Win32-named device-context calls.
//
// Input: core X events; key presses become text through the locale's input method
// (Xutf8LookupString, opened with the first key), pointer shapes come from the cursor theme
// (Xcursor) or the cursor font, given to a window when the pointer first enters it. libX11
// and libXcursor are opened at run time (XlibEntries.h). Emulated: the double-click time and
// distance are Win32's defaults (500 ms, 4 by 4 pixels), and the X focus follows the window
// that has the focus once it can be shown.
//
// A window handle is the X window id; device contexts, rendering contexts and palettes are
// numbered by the core's books. Emulated: the pixel formats are the screen's GLX FB configs that
// can draw RGBA to a window in its main plane (numbered from 1 in the server's order, each
// attribute asked of GLX once), chosen through glXChooseFBConfig. An X window's visual is
// fixed when it is made, so a window is made with its parent's visual and SetPixelFormat
// gives it a child window of the format's visual that covers its client area: OpenGL draws
// there (through the GLX window made for it), the erase fills it, its exposures count as the
// window's, and it selects no input, so pointer and key events go on to the window itself. A
// display without GLX has windows without pixel formats. wglGetProcAddress gives GLX's address
// for any name, present or not, so ask only for what the context's version or extensions
// have. On a TrueColor display palettes are
// only kept in the books (RealizePalette maps nothing). Where a compositing manager reports the
// frames it has shown, a view's paints wait for its word on the last one (X11FrameSync.h).
// Everything runs on the thread that created the backend.
//
// This class is the seam: it finds the window object (X11Window.h) or calls the connection
// (X11Connection.h), and it alone feeds the books with what X reports.
#pragma once

#include <GL/glx.h>
#include <GL/glxext.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "GlxDriver.h"
#include "GlxEntries.h"
#include "X11Connection.h"
#include "X11FrameSync.h"
#include "X11Window.h"
#include "XlibCalls.h"
#include "bookkeeping/GLForwardingBackend.h"
#include "platform/Backend.h"

namespace plat::x11 {

class X11Backend final : public core::GLForwardingBackend {
 public:
  // Opens the display named by DISPLAY; raises Exception naming it when that fails.
  X11Backend();
  ~X11Backend() override;

  void SetNativeWindowText(HWND window, std::string_view text) override;
  void FillRect(HDC dc, const TRect& rect, TColor rgb) override;
  void ShowMessageBox(std::string_view text, std::string_view caption) override;

  // Also mark the frames of windows that a compositor paces (X11FramePacing.cpp).
  HDC BeginPaint(HWND window) override;
  void EndPaint(HWND window) override;

  int ScreenResolution() override;
  TRect ScreenWorkArea() override;
  // The X connection's socket, for a host's loop to watch.
  int ConnectionDescriptor() override;

 protected:
  std::unique_ptr<core::WindowRecord> MakeWindow(const WindowParams& params) override;
  void DestroyWindowTree(core::WindowRecord& root) override;
  void ReleaseWindow(core::WindowRecord& window) override;
  void ShowWindow(core::WindowRecord& window, bool visible) override;
  void MoveWindow(core::WindowRecord& window) override;
  void ReadEvents() override;
  void Wait(std::optional<Time> until) override;
  [[nodiscard]] Time TimeNow() override;
  void ClampToSystem(core::WindowRecord& window) override;
  void WindowMade(core::WindowRecord& window, const WindowParams& params) override;
  void ConstraintsChanged(core::WindowRecord& window) override;
  void StateRequested(core::WindowRecord& window) override;
  void FullScreenRequested(core::WindowRecord& window) override;
  void Doze(Time until) override;
  void LocatePointer(core::InputEvent& move) override;
  void FocusWindow(HWND window) override;
  void ShowCursor(core::WindowRecord& window) override;
  [[nodiscard]] bool HostsForeignWindows() const override { return true; }
  void SendRequests() override;
  [[nodiscard]] bool NewsAlreadyRead() override;
  bool TakePixelFormat(core::WindowRecord& window, int format) override;
  [[nodiscard]] GlxDriver& GL() override { return connection_.Glx(); }
  // The window's GLX window.
  [[nodiscard]] core::GLSurface SurfaceOf(core::WindowRecord& window) override;
  // A GL window resized before its first swap gets its GLX window anew.
  void PrepareToBind(core::WindowRecord& window) override;
  // Marks the frame for the compositor's word on it (X11FrameSync.h).
  void Presented(core::WindowRecord& window) override;

 private:
  X11Window* FindWindow(HWND handle) const;
  // The window whose GL window or GL drawable is `drawable`.
  [[nodiscard]] X11Window* FindWindowByGLWindow(Window drawable) const;
  [[nodiscard]] X11Window& TopLevelOf(X11Window& window) const;
  [[nodiscard]] XVisualInfo InheritedVisual(HWND parent);
  // Sets the last error's text and gives `result`.
  template <class T>
  T Fail(std::string reason, T result) {
    return connection_.Glx().Fail(std::move(reason), result);
  }

  // --- Frame pacing by a compositing manager (X11FramePacing.cpp).
  [[nodiscard]] bool CompositorPacesFrames();
  // Paces the frames of a window that OpenGL draws in, where a compositor reports them.
  void PaceFrames(X11Window& window);

  // --- Events into the books (X11Loop.cpp, X11Layout.cpp, X11Hints.cpp).
  void HandleEvent(const XEvent& event);
  void HandleDestroyed(const X11Window& window);
  [[nodiscard]] HWND HighestDestroyed(const X11Window& window);
  void HandleConfigure(X11Window& window, const XConfigureEvent& event);
  void HandleProperty(X11Window& window, const XPropertyEvent& event);
  // The frame that a window manager put around a top-level window: the outer bounds stay,
  // the client area gives way.
  void TakeFrame(X11Window& window, const TRect& frame);
  void ReportState(X11Window& window);
  // Paints of the window and its descendants wait for their Expose events.
  void AwaitExpose(HWND root);
  // Waits, a second at most, until the server has exposed a top-level window that is being
  // mapped: its first paint then comes before the loop's next tick, as on Win32.
  void WaitForFirstExpose(Window window);
  // Screen places of real ConfigureNotify events, read once per batch.
  void TranslatePending();

  // --- Input (X11Input.cpp).
  [[nodiscard]] static bool IsInputEvent(int type);
  void HandleInput(X11Window& window, const XEvent& event);
  void HandleButton(X11Window& window, const XButtonEvent& event);
  void HandleKey(X11Window& window, const XKeyEvent& event);
  void HandleCrossing(X11Window& window, const XCrossingEvent& event);
  void HandleFocus(X11Window& window, const XFocusChangeEvent& event);
  // Gives the X focus to the window with the focus once it can take it.
  void FollowFocus();
  // Gives X the window's pointer shape the first time the pointer enters it, or at the
  // loop's first wait when that comes later.
  void PointerEntered(X11Window& window);
  void GiveShapesEnteredBeforeWait();

  X11Connection connection_;
  FrameSync frameSync_{connection_.XDisplay()};  // the compositor's word on frames shown
};

}  // namespace plat::x11
