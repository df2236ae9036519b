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
// only kept in the books (RealizePalette maps nothing). Everything runs on the thread that
// created the backend.
#pragma once

#include <GL/glx.h>
#include <GL/glxext.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "GlxDriver.h"
#include "GlxEntries.h"
#include "X11InputMethod.h"
#include "XlibCalls.h"
#include "bookkeeping/BookkeepingBackend.h"
#include "platform/Backend.h"

namespace plat::x11 {

class MessageBoxWindow;

// What the backend keeps for one native window besides the core's record.
struct X11Window : core::WindowRecord {
  // The size that X was given: X has no windows of width or height 0.
  int xWidth = 1;
  int xHeight = 1;
  XVisualInfo visual{};  // the window's own: its parent's, or the screen's default
  GC gc = nullptr;       // made on the first FillRect
  Drawable gcTarget = None;
  // The child window that OpenGL draws in, made by SetPixelFormat, with its visual and
  // colormap; None before that. Contexts are bound to glDrawable, the GLX window made for
  // it, and it is swapped.
  Window glWindow = None;
  GLXDrawable glDrawable = None;
  XVisualInfo glVisual{};
  Colormap colormap = None;
  Colormap hostColormap = None;  // of a window inside another program's, for its own visual
  // Mesa's software drawables (llvmpipe on Xvfb, Mesa 22.3) keep the size of their first
  // binding until their first swap: a frame drawn after a resize in between would be shown
  // shifted and cut. Set by such a resize, taken by the next wglMakeCurrent.
  bool glSwapped = false;
  bool glResizedBeforeSwap = false;

  // --- Layout and the top-level window.
  bool placedBySystem = false;        // made with CW_USEDEFAULT: no position hint
  unsigned long configureSerial = 0;  // of the last move or resize the program asked for
  bool translatePending = false;      // a real ConfigureNotify whose screen place is not known yet
  int pendingWidth = 0;               // the client size that event gave
  int pendingHeight = 0;

  // --- Input.
  XIC inputContext = nullptr;  // a top-level window's, for the text of key presses
  bool contextTried = false;   // made with the window's first key
  bool shapeGiven = false;     // its pointer shape is given to X (from the pointer's first entry)
};

class X11Backend final : public core::BookkeepingBackend {
 public:
  // Opens the display named by DISPLAY; raises Exception naming it when that fails.
  X11Backend();
  ~X11Backend() override;

  void SetNativeWindowText(HWND window, std::string_view text) override;
  void FillRect(HDC dc, const TRect& rect, TColor rgb) override;
  void ShowMessageBox(std::string_view text, std::string_view caption) override;

  int DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) override;
  int ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) override;

  HGLRC wglCreateContext(HDC dc) override;
  bool wglDeleteContext(HGLRC context) override;
  bool wglMakeCurrent(HDC dc, HGLRC context) override;
  HGLRC wglGetCurrentContext() override;
  bool SwapBuffers(HDC dc) override;

  int ScreenResolution() override;
  TRect ScreenWorkArea() override;
  TSize GetMaxDrawableSize(HDC dc, HGLRC context) override;
  std::string wglGetExtensionsStringARB(HDC dc) override;
  bool wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) override;
  bool wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                    std::span<int> values) override;
  HGLRC wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) override;
  bool wglSwapIntervalEXT(int interval) override;
  int wglGetSwapIntervalEXT() override;
  GLProc wglGetProcAddress(const char* name) override;
  HDC wglGetCurrentDC() override;
  std::string LastErrorText() override { return glx_->LastError(); }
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

 private:
  // A window of the screen's that the window manager looks after: not one inside another
  // program's window, which is a plain child there.
  [[nodiscard]] static bool IsTopLevel(const core::WindowRecord& window) {
    return window.parent == 0 && window.foreignParent == 0;
  }
  X11Window* FindWindow(HWND handle) const;

  [[nodiscard]] XVisualInfo InheritedVisual(HWND parent);
  // The window that the erase fills and OpenGL draws in: the GL child window where there is one.
  [[nodiscard]] static Window DrawingWindow(const X11Window& window);
  [[nodiscard]] unsigned long PixelOf(const XVisualInfo& visual, TColor rgb);

  // Gives the window the GL child window of `config`'s visual; false when X refuses it.
  bool MakeGLWindow(X11Window& window, GLXFBConfig config);
  // Keeps the GL child window over the whole client area after a resize.
  void FitGLWindow(X11Window& window);
  // Gives the GL window a new GLX window, whose first binding asks the window's size.
  void RenewGLDrawable(X11Window& window);
  // The window whose GL window or GL drawable is `drawable`.
  [[nodiscard]] X11Window* FindWindowByGLWindow(Window drawable) const;
  // Destroys the GLX window of the window's GL window, while that window still exists.
  void DestroyGLDrawable(X11Window& window);
  // Sets the last error's text and gives `result`.
  template <class T>
  T Fail(std::string reason, T result) {
    return glx_->Fail(std::move(reason), result);
  }
  // Creates the X window of `record` inside a trap of protocol errors; false when refused.
  bool CreateXWindow(X11Window& record, const WindowParams& params);

  void HandleEvent(const XEvent& event);
  void HandleConfigure(X11Window& window, const XConfigureEvent& event);
  [[nodiscard]] HWND HighestDestroyed(const X11Window& window);
  void ReportUntrappedErrors();

  // --- Layout and the top-level window (X11Layout.cpp, X11Hints.cpp).
  // The window-manager properties of a new top-level window, and its frame asked for ahead.
  void SetUpTopLevel(X11Window& window, const WindowParams& params);
  // WM_NORMAL_HINTS from the record: place, size, constraints, a fixed size without a
  // sizing frame.
  void WriteNormalHints(const X11Window& window);
  void HandleProperty(X11Window& window, const XPropertyEvent& event);
  // The frame that a window manager put around a top-level window: the outer bounds stay,
  // the client area gives way.
  void TakeFrame(X11Window& window, const TRect& frame);
  [[nodiscard]] std::optional<TRect> ReadFrameExtents(Window window);
  void WaitForFrameExtents(X11Window& window);
  // The place and size to give X for the record: a top-level window's outer place.
  void ApplyGeometry(X11Window& window);
  // Paints of the window and its descendants wait for their Expose events.
  void AwaitExpose(HWND root);
  // Waits, a second at most, until the server has exposed a top-level window that is being
  // mapped: its first paint then comes before the loop's next tick, as on Win32.
  void WaitForFirstExpose(Window window);
  // Screen places of real ConfigureNotify events, read once per batch.
  void TranslatePending();
  [[nodiscard]] bool WindowManagerSupports(const char* atom);
  void SendNetWmState(const X11Window& window, bool add, const char* first, const char* second);
  void ReportNetWmState(X11Window& window);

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
  // Gives X the window's pointer shape the first time the pointer enters it, or at the
  // loop's first wait when that comes later.
  void PointerEntered(X11Window& window);
  void GiveShape(X11Window& window);
  void GiveShapesEnteredBeforeWait();

  Display* display_ = nullptr;
  int screen_ = 0;

  std::unique_ptr<GlxDriver> glx_;                   // OpenGL, on the display
  std::map<TColor, unsigned long> allocatedColors_;  // of a display without TrueColor
  std::vector<MessageBoxWindow*> openBoxes_;
  std::set<HWND> destroyedBySystem_;  // windows of ours that another client destroyed

  int resolution_ = 0;  // read when first asked
  TSize maxDrawable_{};
  // A window changed its X size since the server was last waited for: its Expose events
  // are fetched before the next paint, so that they merge with the program's own request.
  bool resizedSinceSync_ = false;
  std::unique_ptr<InputMethod> inputMethod_;
  std::map<int, ::Cursor> cursors_;
  bool loopWaited_ = false;              // the loop has waited once
  std::vector<HWND> enteredBeforeWait_;  // windows the pointer entered before that
  // The time of each key's last press that the input method took: it may hand it back.
  std::array<::Time, 256> keyPressTimes_{};
  HWND xFocus_ = 0;  // the window that was last given the X focus
};

}  // namespace plat::x11
