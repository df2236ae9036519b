// The window-system seam: the one interface that each backend (x11, wayland, win32,
// headless, testing) implements, the sinks through which a backend reports to the class
// library, and the choice of backend at start-up. tests/contract checks this contract once,
// against every backend.
//
// Operation names follow the Win32 calls that the view's algorithms name, so that code
// written against them reads the same on every backend (see WindowSystem.h); where a backend
// answers an operation, it answers as Win32 does. Every call is made, and every sink call
// arrives, on the thread that made the backend. A backend never calls a program's handler
// itself: it reports to a sink, and the class library runs the handler through CallHandler.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/Event.h"
#include "platform/Export.h"
#include "platform/Types.h"

namespace plat {

// What a native window reports to the control that owns it. The input (MouseDown to
// FocusChanged) comes in the order the user made it, through the message loop, before paints
// and ticks; its places are in the window's client pixels, and `shift` is the state after
// the event.
class OGLSCENE_API WindowSink {
 public:
  virtual ~WindowSink() = default;
  // The window exists and `window` is its handle; sent once, before CreateNativeWindow returns.
  virtual void Created(HWND window) = 0;
  // The window is being destroyed; it and its device context still exist. Sent to a window
  // before its descendants.
  virtual void Destroying() = 0;
  // The window is gone and its handle is no longer valid. Sent to every window of a
  // destroyed tree after all of them heard Destroying, to a child before its parent.
  virtual void Destroyed() = 0;
  // A paint request for the accumulated update region: the sink brackets its painting with
  // BeginPaint and EndPaint. A sink that does not paint is not asked again for that region.
  virtual void PaintRequested() = 0;
  // Sent from inside BeginPaint, before it returns, when the update region asks for an erase.
  virtual void EraseBackground(HDC dc) = 0;
  // The user (or a window manager) asked to close this top-level window; nothing is destroyed.
  virtual void CloseRequested() = 0;
  // A palette notification of a top-level window: true for "may realise in the foreground",
  // false for "the system palette has changed". Returns whether a palette was realised.
  virtual bool PaletteChanged(bool foreground) = 0;
  // The window system moved or resized a top-level window: its outer bounds on the screen.
  // Not sent for what MoveNativeWindow asked for.
  virtual void BoundsChanged(int left, int top, int width, int height) = 0;

  // --- Layout and the top-level window. Moves and resizes by the system that queue up
  // before the loop reports them come as one BoundsChanged with the last bounds, after close
  // requests and before the next paint, so that the paint sees the new size.

  // The user or the window system minimised, maximised or restored a top-level window; not
  // sent for what SetNativeWindowState asked for.
  virtual void StateChanged(TWindowState /*state*/) {}
  // A top-level window now shows on a screen of `dpi` pixels per inch (Win32's
  // WM_DPICHANGED); `suggested` are the outer bounds that the system proposes there.
  virtual void ResolutionChanged(int /*dpi*/, const TRect& /*suggested*/) {}

  // --- Input, in the order the user made it; each comes through the message loop, before
  // paints and ticks. A place is in the window's client pixels, outside the client area too
  // while the window has the capture. `shift` is the state after the event: it holds a
  // button just pressed, not one just released. A sink that takes no input need not answer.

  // A button went down over the window, or anywhere while it has the capture. The second
  // press of a double click (the same button, on a window whose class has CS_DBLCLKS, within
  // the system's double-click time and distance of the first) carries ssDouble; a third is a
  // single press again.
  virtual void MouseDown(TMouseButton /*button*/, TShiftState /*shift*/, int /*x*/, int /*y*/) {}
  // A button went up over the window, or anywhere while it has the capture.
  virtual void MouseUp(TMouseButton /*button*/, TShiftState /*shift*/, int /*x*/, int /*y*/) {}
  // The pointer moved. Moves that queue up while the program is busy arrive as one, at the
  // latest place; a move never merges across another event. While the pointer keeps moving,
  // a backend may take its moves once per timer tick (the books do, 10 ms apart at most).
  virtual void MouseMove(TShiftState /*shift*/, int /*x*/, int /*y*/) {}
  // The wheel turned over the window (or while it has the capture): 120 per notch, positive
  // away from the user, or to the right for a horizontal wheel.
  virtual void MouseWheel(bool /*horizontal*/, int /*delta*/, TShiftState /*shift*/, int /*x*/, int /*y*/) {}
  // The pointer came over the window itself (not over one of its children), and went from it.
  // @{
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  // @}
  // A key went down, again for every repeat of a held key (with no KeyUp between), or up;
  // `key` is a virtual-key code (VirtualKeys.h). Keys go to the window that has the focus
  // when they come through the loop or, while no window has it, to the top-level window
  // that the system gives them. KeyDown answers true when the program took the key for
  // itself (Tab moving the focus): then the character it types is not sent.
  // @{
  virtual bool KeyDown(unsigned short /*key*/, TShiftState /*shift*/) { return false; }
  virtual void KeyUp(unsigned short /*key*/, TShiftState /*shift*/) {}
  // @}
  // A typed character, one Unicode code point: after the KeyDown of the key that typed it, or
  // alone when an input method or a dead-key or compose sequence made it.
  virtual void Char(char32_t /*character*/) {}
  // The window got (true) or lost (false) the keyboard focus.
  virtual void FocusChanged(bool /*focused*/) {}
};

// What a timer started with Backend::SetTimer reports to its owner.
class OGLSCENE_API TimerSink {
 public:
  virtual ~TimerSink() = default;
  // A tick, through the message loop; see Backend::SetTimer.
  virtual void Tick() = 0;
};

// What a control asks for when its native window is created.
struct OGLSCENE_API WindowParams {
  // The caption, UTF-8; a top-level window shows it.
  std::string caption;
  // The window styles (WS_*) and extended styles (WS_EX_*).
  // @{
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  // @}
  // The bounds: a child's in its parent's client area, a top-level window's outer bounds on
  // the screen. x = CW_USEDEFAULT lets the window system place a top-level window.
  // @{
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  HWND parent = 0;  // 0 for a top-level window
  // A native window of another program or toolkit (X11: its window id; Win32: its HWND)
  // that a window without a parent is made inside, as a child (WS_CHILD) at `x`, `y` of its
  // client area; 0 for none. The window is the root of its tree here: the window system gives it no frame
  // and no title, and the host's destroy of its window destroys it (the sinks hear as when
  // another program destroys a window).
  HWND foreignParent = 0;
  // The window-class styles (CS_*).
  std::uint32_t classStyle = 0;
  // The window-class name, which the window system may show (X11: the class hint).
  std::string className;
  // @}
};

// The operations of a window system, named after the Win32 calls and answered as Win32
// answers them; each backend implements them all, and CurrentBackend is the one in use.
// Where an operation does not say what 0 means, an unknown handle or device context (0,
// never made, or destroyed) changes nothing and gives 0, false or an empty value. What
// happens is reported to the sinks: a backend never calls a program's handler itself.
class OGLSCENE_API Backend {
 public:
  Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  virtual ~Backend() = default;

  // --- Native windows. An unknown handle (0, never made, or destroyed) does nothing and
  // gives 0, false or an empty rectangle.

  // Makes a window: a child (WS_CHILD) of an existing `parent` at its client coordinates, a
  // child of a `foreignParent`, or a top-level window (parent 0, no WS_CHILD) on the screen.
  // Sends sink.Created with the handle before it returns the handle; gives 0, and sends
  // nothing, when the window system refuses it, when a child has no parent or a parent that
  // does not exist, when a window with a parent is not a child, when a window has both
  // parents, or when the backend cannot make windows inside another program's (all but x11,
  // win32 and testing so far). A child with WS_VISIBLE appears with its parent; a top-level
  // window appears when shown, and takes the focus then unless it has a foreign parent.
  virtual HWND CreateNativeWindow(const WindowParams& params, WindowSink& sink) = 0;
  // Destroys the window and its descendants: Destroying to the window, then to its
  // descendants, then Destroyed to each (see WindowSink). Close requests and paints pending
  // for them are dropped.
  virtual void DestroyNativeWindow(HWND window) = 0;
  // Shows or hides the window, setting or clearing WS_VISIBLE in its style. A window that
  // comes on the screen with its ancestors gets a paint request with erase, its children too.
  virtual void ShowNativeWindow(HWND window, bool visible) = 0;
  // Moves and resizes the window (outer bounds for a top-level window). When the size changes
  // and the window's class has CS_HREDRAW or CS_VREDRAW, the whole window is invalidated with
  // erase. Sends no BoundsChanged.
  virtual void MoveNativeWindow(HWND window, int x, int y, int width, int height) = 0;
  // The caption of a top-level window, UTF-8 (each backend converts it for its window
  // system, an ill-formed sequence showing as U+FFFD); a child keeps it without showing it.
  virtual void SetNativeWindowText(HWND window, std::string_view text) = 0;
  // The client area: {0, 0, width, height} of the window's client size.
  virtual TRect GetClientRect(HWND window) = 0;
  // The style (GWL_STYLE) or extended style (GWL_EXSTYLE) word; 0 for another index.
  virtual std::uint32_t GetWindowLongA(HWND window, int index) = 0;
  // Sets a style word and gives its previous value; 0, changing nothing, for another index.
  virtual std::uint32_t SetWindowLongA(HWND window, int index, std::uint32_t value) = 0;

  // --- Layout and the top-level window. A top-level window made with x = CW_USEDEFAULT is
  // placed by the window system. Sizes and places outside what the window system can hold
  // are clamped into its range when a window is made or moved (X11: 16 bits).

  // The window's bounds as MoveNativeWindow takes them (a top-level window's outer bounds on
  // the screen, a child's in its parent's client area), as the window system holds them.
  virtual TBounds GetWindowBounds(HWND window) = 0;
  // The smallest and largest outer size that the user may give a top-level window (0 bounds
  // nothing); the window system keeps its frame within them (size hints, WM_GETMINMAXINFO).
  virtual void SetNativeWindowConstraints(HWND window, TSize minimum, TSize maximum) = 0;
  // Normal, minimised or maximised; a hidden window takes the state when it is shown.
  virtual void SetNativeWindowState(HWND window, TWindowState state) = 0;
  // Covers the whole screen without a frame, or comes back from that to where it was; the
  // new bounds come as BoundsChanged.
  virtual void SetNativeFullScreen(HWND window, bool fullScreen) = 0;
  // The resolution, in pixels per inch, of the screen on which top-level windows appear
  // (X11: the Xft.dpi resource; Win32: the system's); 96 when the system says nothing.
  virtual int ScreenResolution() = 0;
  // The part of that screen where windows go, without panels: for centring a window.
  virtual TRect ScreenWorkArea() = 0;

  // --- Painting.

  // Adds `rect` (the whole client area when null), clipped to the client area, to the
  // window's update region; an erase request sticks until the paint. An area that the
  // clipping leaves empty adds nothing. True for a window that exists, even then. The loop
  // turns an update region into one paint request, however many invalidations made it.
  virtual bool InvalidateRect(HWND window, const TRect* rect, bool erase) = 0;
  // Begins the paint: gives the window's device context, validates the update region (what is
  // invalidated from here on asks for another paint) and, when the region asked for an erase,
  // sends EraseBackground before it returns. 0 for an unknown window.
  virtual HDC BeginPaint(HWND window) = 0;
  // Ends the paint that BeginPaint began; the update region is not touched.
  virtual void EndPaint(HWND window) = 0;
  // Fills `rect` of a window's device context with an RGB colour (0x00BBGGRR).
  virtual void FillRect(HDC dc, const TRect& rect, TColor rgb) = 0;

  // --- The message loop.

  // Waits, without spinning, until a message is there and dispatches one: a posted quit
  // request first (then it returns false), then a close request, then the user's input, then
  // a paint request, then a due timer tick; true after each of those.
  virtual bool ProcessNextMessage() = 0;
  // Posts the quit request that ends the loop; the exit status belongs to the application.
  virtual void PostQuitMessage(int exitCode) = 0;
  // --- The loop driven by another toolkit's loop (a host), in place of ProcessNextMessage.
  // A host watches the descriptor, waits at most PrepareToWait's time, and then calls
  // DispatchPendingMessages. Backends that cannot be driven so raise Exception saying so.

  // The descriptor that becomes readable when the window system has news for the loop; -1
  // when there is none to watch (no connection: headless, testing), and the host's wait is
  // bounded by PrepareToWait alone.
  virtual int ConnectionDescriptor();
  // Sends what the program asked of the window system and gives how long, in milliseconds,
  // the host may wait on the descriptor: 0 when a message is pending already (also one the
  // window system has sent but the descriptor no longer shows), the time to the next timer
  // tick, or -1 when only news on the descriptor can bring one.
  virtual int PrepareToWait();
  // Dispatches, in ProcessNextMessage's order and without waiting, what is pending: the
  // window system's news, then closes, input, paints and the ticks due when it was called.
  // False when it took the quit request (the host's loop ends ours then), true otherwise.
  virtual bool DispatchPendingMessages();

  // Starts a timer that ticks through the loop every `interval` ms (0 counts as the
  // smallest interval), on a fixed grid from now on: grid points that pass while the program
  // is busy merge into one tick. Of several timers due at once, the one that came due first
  // ticks first. Gives a non-zero id, or 0 when no timer can be had.
  virtual TimerId SetTimer(TimerSink& sink, unsigned interval) = 0;
  // Stops the timer; no tick of it comes after this, even one that was due. Unknown ids do
  // nothing.
  virtual void KillTimer(TimerId timer) = 0;

  // The error report's box: shows `text` with an OK button and returns when it is dismissed;
  // paints and ticks go on while it is open, closes and quits wait for the loop outside.
  virtual void ShowMessageBox(std::string_view text, std::string_view caption) = 0;

  // --- Device contexts, pixel formats and palettes. An unknown device context gives 0,
  // false or nothing.

  // The window's device context (the same one for every call on a CS_OWNDC window).
  virtual HDC GetDC(HWND window) = 0;
  // Gives the device context back: 1, or 0 when it is not that window's.
  virtual int ReleaseDC(HWND window, HDC dc) = 0;
  // The number of pixel formats of the device context, filling `descriptor` with format
  // `format` when given; 0 for a format that does not exist, a record smaller than `size`
  // of PixelFormatDescriptor, or an unknown device context.
  virtual int DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) = 0;
  // The number (from 1) of the format nearest to `descriptor`; 0 when none will do.
  virtual int ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) = 0;
  // Gives the window of the device context its pixel format, once: true again for the same
  // format (nothing changes), false for another one, a format that does not exist or an
  // unknown device context.
  virtual bool SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* descriptor) = 0;
  // A logical palette of the block's entries; 0 for a null block or when none can be had.
  virtual HPALETTE CreatePalette(const LogPalette* palette) = 0;
  // Selects the palette into the device context and gives the one selected before: the
  // system's default palette (never 0) until the program selects one; 0 for an unknown
  // device context.
  virtual HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool forceBackground) = 0;
  // Maps the selected palette into the system palette: the number of entries that changed.
  virtual unsigned RealizePalette(HDC dc) = 0;
  // Deletes a palette made by CreatePalette; false for any other handle.
  virtual bool DeleteObject(HPALETTE object) = 0;

  // --- OpenGL rendering contexts and the buffer swap.

  // A context for the device context's pixel format; 0 when none can be made.
  virtual HGLRC wglCreateContext(HDC dc) = 0;
  // Deletes the context; when it was current, the thread is left without one. False for an
  // unknown context.
  virtual bool wglDeleteContext(HGLRC context) = 0;
  // Makes the context current on the device context; (0, 0) releases the current one and
  // gives true. A failure gives false and leaves the thread without a current context.
  virtual bool wglMakeCurrent(HDC dc, HGLRC context) = 0;
  // The current context of the thread, or 0.
  virtual HGLRC wglGetCurrentContext() = 0;
  // Presents the back buffer of a double-buffered device context.
  virtual bool SwapBuffers(HDC dc) = 0;

  // --- The largest frame.

  // The largest width and height that a frame of the context may have on the device context:
  // the smaller of the implementation's largest viewport and largest drawable. The context
  // need not be current, and the thread's current context stays as it was. {0, 0} for an
  // unknown context.
  virtual TSize GetMaxDrawableSize(HDC dc, HGLRC context) = 0;

  // --- Pixel formats and contexts by attribute lists, as the WGL_ARB extensions name them
  // (WGL_ARB_pixel_format, WGL_ARB_multisample, WGL_ARB_framebuffer_sRGB,
  // WGL_ARB_create_context(_profile), WGL_EXT_swap_control(_tear)). An attribute list is
  // pairs of a WGL_* name (Types.h) and its value, ended by 0. Where a backend's system names
  // an extension otherwise, the backend answers under the WGL name that stands for it. An
  // unknown device context gives 0, false or an empty string, and sends nothing to the sinks;
  // none of these operations sends anything to a sink.

  // The window-system extensions that the device context's display has, separated by spaces
  // (`"WGL_ARB_pixel_format WGL_ARB_multisample ..."`); empty for a display without OpenGL.
  virtual std::string wglGetExtensionsStringARB(HDC dc) = 0;
  // Fills `formats` with up to formats.size() pixel formats that meet `attributes`, best
  // first, and `count` with how many it filled: true, with count 0 when none meets them.
  // False for an unknown device context, a display without WGL_ARB_pixel_format, or an
  // attribute name it does not know.
  virtual bool wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) = 0;
  // The values of the WGL_* `attributes` of pixel format `format`, one per name into
  // `values` (as long as `attributes`); WGL_NUMBER_PIXEL_FORMATS_ARB needs no format. False
  // for a format that does not exist, an unknown name or device context.
  virtual bool wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                            std::span<int> values) = 0;
  // The pixel format that SetPixelFormat gave the device context's window; 0 before that.
  virtual int GetPixelFormat(HDC dc) = 0;
  // A context of the version, profile and flags that `attributes` asks for (null for the
  // system's default), sharing display lists, textures and buffers with `share` (0 for
  // none). 0 when the device context has no pixel format, when the system cannot give that
  // version, profile or flags, or when `share` is unknown or of an unsuitable format; then
  // LastErrorText says which.
  virtual HGLRC wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) = 0;
  // The swap interval of the current context's window: 0 presents at once, 1 waits for each
  // vertical blank, -1 waits unless the frame is late (WGL_EXT_swap_control_tear). False
  // without a current context, without the extension, or for a value it cannot take.
  virtual bool wglSwapIntervalEXT(int interval) = 0;
  // The swap interval of the current context's window; 0 without a current context.
  virtual int wglGetSwapIntervalEXT() = 0;
  // The address of an OpenGL entry point (by its gl... name) for the current context;
  // nullptr when the system has none of that name or no context is current.
  virtual GLProc wglGetProcAddress(const char* name) = 0;
  // The device context on which the current context is current, or 0.
  virtual HDC wglGetCurrentDC() = 0;
  // Why the last failed call of the device-context, pixel-format and context operations
  // failed, in the system's words ("no OpenGL visual on display :1", "GL 4.6 core profile
  // not available"); empty when the system gave no reason. A later success leaves it.
  virtual std::string LastErrorText() = 0;

  // --- Input: the capture of the pointer, the keyboard focus and the pointer's shape. An
  // unknown window changes nothing and gives 0 or false.

  // Sends the pointer's input to `window` until ReleaseCapture, wherever the pointer is on
  // the program's windows, and while a button that went down stays down wherever it is on
  // the screen; places come in the window's client coordinates. Gives the window that had
  // the capture, or 0. No sink hears of it.
  virtual HWND SetCapture(HWND window) = 0;
  // Ends the capture, when a window has it; true unless the system refuses.
  virtual bool ReleaseCapture() = 0;
  // The window that has the capture, or 0; never a destroyed window.
  virtual HWND GetCapture() = 0;
  // Gives `window` (0: none) the keyboard focus: FocusChanged(false) to the window that had
  // it, then FocusChanged(true) to `window`, before it returns; nothing when it has it
  // already. Gives the window that had the focus, or 0. A top-level window that is shown
  // takes the focus, as Win32 activates it; Win32 also takes the focus away and gives it
  // back when another program is activated and this one again.
  virtual HWND SetFocus(HWND window) = 0;
  // The window with the keyboard focus, or 0; never a destroyed window.
  virtual HWND GetFocus() = 0;
  // The pointer's shape over the window's client area, a TCursor (Cursors.h): crDefault and
  // any number without a shape of its own show the arrow, crNone shows no pointer.
  virtual bool SetNativeWindowCursor(HWND window, int cursor) = 0;
};

// The backend in use. Raises Exception when none is installed.
OGLSCENE_API Backend& CurrentBackend();
// Whether a backend is installed.
[[nodiscard]] OGLSCENE_API bool BackendInstalled();
// Installs `backend`, replacing and destroying the previous one; nullptr uninstalls.
OGLSCENE_API void InstallBackend(std::unique_ptr<Backend> backend);

// A backend compiled into the program: its name (x11, win32, ...), how to start it, and
// whether it is the last resort (headless), on which a program runs only when no window system
// can. `open` raises Exception, saying why, when the backend cannot run here, and
// EWindowSystemAbsent when the environment names no such window system at all (no
// WAYLAND_DISPLAY, no DISPLAY).
struct OGLSCENE_API BackendEntry {
  // The name, as OGL_PLATFORM and the diagnostics give it.
  std::string_view name;
  // Starts the backend, or raises saying why it cannot.
  std::unique_ptr<Backend> (*open)();
  // Chosen only when no other backend can start.
  bool lastResort = false;
  // For a last resort that runs only when the environment asks for it: empty when it asks,
  // else why the backend is not started, saying how to ask. nullptr: no asking needed.
  std::string (*unasked)() = nullptr;
  // Why the environment names no such window system (empty when it may), told without
  // trying the backend: a start-up that passes over it then raises nothing, and unwinding
  // an exception first costs a program about 150 KiB of memory. nullptr: `open` tells.
  std::string (*absent)() = nullptr;
};

// Starts the backend that `forced` names (compared without regard to case), or, when it is
// null or empty, the first of `compiledIn` that can run here and, if it needs asking, is
// asked for. When that is not the first, one diagnostic line gives the reasons of those
// before it and the name of the one used, if one of them was named and failed or the one used
// is the last resort; passing over a window system that is merely absent says nothing. Raises
// Exception naming the backends built in when `forced` is none of them, the reason when the
// forced one cannot start, and every reason when none can (for a last resort not asked for,
// how to ask).
OGLSCENE_API std::unique_ptr<Backend> ChooseBackend(std::span<const BackendEntry> compiledIn, const char* forced);

// The window system's own backend: ChooseBackend over the backends that the build compiled
// in, forced by the environment variable OGL_PLATFORM. Defined by the library that holds the
// table of backends (OGLScene::backends); test programs link the testing backend's instead.
OGLSCENE_API std::unique_ptr<Backend> CreateSystemBackend();

}  // namespace plat
