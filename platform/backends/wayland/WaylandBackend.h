// The Wayland backend of the window-system seam: xdg-shell top-level windows through libdecor
// (which draws decorations where the compositor draws none) or, where it is missing, spoken
// here (WaylandShell.h), child windows as subsurfaces at their client positions (shown with
// their top-level window in one commit at first and after a resize, free-running otherwise),
// EGL window surfaces for OpenGL, and a loop that reads the connection with
// wl_display_prepare_read/read_events/dispatch_pending in the same ppoll() wait that keeps the
// core's timer grid.
//
// Window handles are numbered by the backend, device contexts, rendering contexts and
// palettes by the core's books. Sizes and positions in the books are the screen's pixels: at an output scale other
// than 1 the buffers keep them, shown at the compositor's logical size through the buffer
// scale (a whole scale that divides the size) or wp_viewporter (any other).
// Emulated: Wayland clients never learn where their top-level windows are, so a window keeps
// the position the program gave it (full screen, the origin of the screen); the compositor asks for a new frame only
// through a configure, which counts as an expose of the whole window; a device context's one pixel format is the
// backend's EGL configuration (ChoosePixelFormat always gives 1); palettes are only kept in the books; FillRect draws
// into a shared-memory buffer that is presented when the paint ends, unless an OpenGL frame was presented during it.
// SwapBuffers never waits: a frame that comes while the compositor has not yet asked for the next one is kept in the
// back buffer and presented when the frame callback comes. Releasing the current context only tells the program that
// none is current: EGL keeps it bound, since binding it again for every frame (as the view releases it after each)
// costs Mesa a quarter of a frame's work; GL calls made with no context current would still reach it. Everything runs
// on the thread that created the backend.
// Input: the pointer's events go to the window whose surface they come at, in its client pixels (the output's scale
// applied); libdecor's decorations handle their own. Keys go to the books at the top-level window that has the
// compositor's keyboard and on to the window with the focus; the compositor's keyboard focus is its own (a client
// cannot take it), so SetFocus moves only the class library's focus, and a window that loses the keyboard keeps it in
// the books, as on X11. Held keys repeat here, at the compositor's rate and delay, timed by its events' clock.
// Emulated: the capture. The compositor sends the pointer to the surface that had a press until the last button is up,
// wherever the pointer goes, and the books route it to the capturing window; beyond that, a capture taken with
// SetCapture gets the pointer's input only while the pointer is over one of the program's surfaces: Wayland sends a
// client nothing of a pointer over another's, nor lets it grab the pointer.
// Inside a host toolkit (SetHostDisplay): the backend works on the host's display with a queue of its own, and a form
// parented to the host's wl_surface is a desynchronised subsurface of it (the host would otherwise have to commit for
// each of our frames), at the place the program gives, which shows with the host's next commit. The seat is bound again
// on our queue: our pointer hears the pointer over our surfaces and ignores the host's; our keyboard's focus is the
// host's top-level surface, and its keys are ours while the user's last press there was on our surfaces. Nothing tells
// our queue that the host destroyed its surface: the host closes the form first. A host that draws with OpenGL shares
// our EGLDisplay (EGL keeps one per wl_display) and the thread's binding: each of our GL calls, and each pass of our
// loop, gives the host back what it had bound (WaylandHostGL.h), and the display, which the host may still use, is
// never terminated.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "EglDriver.h"
#include "WaylandConnection.h"
#include "WaylandHostGL.h"
#include "WaylandInput.h"
#include "WaylandWindow.h"
#include "bookkeeping/BookkeepingBackend.h"
#include "platform/Backend.h"
#include "platform/Exceptions.h"

namespace plat::wayland {

// The seam object: the connection, the seat and the GL driver are system-wide; each native
// window is a WaylandWindow, which the overrides find and hand to the topic that works on it.
class WaylandBackend final : public core::BookkeepingBackend, ConnectionEvents {
  // The seat and its devices read the books and queue the user's input in them.
  friend class Input;
  friend class Keyboard;
  friend class Pointer;

 public:
  // Works on the host's display that SetHostDisplay gave (WaylandConnection::OnHostDisplay),
  // else connects to the compositor that WAYLAND_DISPLAY names (WaylandConnection::Open);
  // raises EWindowSystemAbsent when neither is there, and Exception saying why when a
  // library is missing or the connection cannot be made.
  WaylandBackend();
  ~WaylandBackend() override;

  void SetNativeWindowText(HWND window, std::string_view text) override;
  void FillRect(HDC dc, const TRect& rect, TColor rgb) override;
  void ShowMessageBox(std::string_view text, std::string_view caption) override;
  HDC BeginPaint(HWND window) override;
  void EndPaint(HWND window) override;

  int DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) override;
  int ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) override;

  HGLRC wglCreateContext(HDC dc) override;
  bool wglDeleteContext(HGLRC context) override;
  bool wglMakeCurrent(HDC dc, HGLRC context) override;
  HGLRC wglGetCurrentContext() override;
  bool SwapBuffers(HDC dc) override;

  GLProc wglGetProcAddress(const char* name) override;
  std::string wglGetExtensionsStringARB(HDC dc) override;
  bool wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) override;
  bool wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                    std::span<int> values) override;
  HGLRC wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) override;
  bool wglSwapIntervalEXT(int interval) override;
  int wglGetSwapIntervalEXT() override;
  HDC wglGetCurrentDC() override { return gl_.CurrentDC(); }
  std::string LastErrorText() override { return gl_.LastError(); }
  // The display's socket (WaylandHostLoop.cpp).
  int ConnectionDescriptor() override;
  // A pass of the host's loop (WaylandHostLoop.cpp): the program's current context bound
  // again for it, the host's binding given back after it.
  bool DispatchPendingMessages() override;

  // The screen: 96 dots per inch at output scale 1, 192 at 2 (what the class library's
  // resolution rule scales forms by); the work area is the largest output's current mode (a
  // client is told no panels, nor where outputs lie), a nominal 1920 by 1080 before one is told.
  int ScreenResolution() override;
  TRect ScreenWorkArea() override;
  TSize GetMaxDrawableSize(HDC dc, HGLRC context) override;

  // What the windows and their topics reach: the connection, the GL driver, other windows
  // and the books' reports (what the system did to a window).
  [[nodiscard]] WaylandConnection& Connection() const { return *connection_; }
  [[nodiscard]] egl::Driver& Driver() { return gl_; }
  [[nodiscard]] WaylandWindow* FindWindow(HWND handle) const;
  [[nodiscard]] WaylandWindow& TopLevelOf(WaylandWindow& window) const;
  using BookkeepingBackend::InvalidateTree;
  using BookkeepingBackend::MovedBySystem;
  using BookkeepingBackend::QueueClose;
  using BookkeepingBackend::Windows;
  // After a present on another window, the program's current context is bound again where
  // the program made it current.
  void RebindCurrent();

  // What the connection hears for the seat and the windows.
  void SeatOffered(wl_registry* registry, std::uint32_t name, std::uint32_t version) override;
  void OutputScaleChanged() override;
  void OutputGone(wl_output* output) override;

 protected:
  std::unique_ptr<core::WindowRecord> MakeWindow(const WindowParams& params) override;
  void DestroyWindowTree(core::WindowRecord& root) override;
  void ReleaseWindow(core::WindowRecord& window) override;
  void ShowWindow(core::WindowRecord& window, bool visible) override;
  void MoveWindow(core::WindowRecord& window) override;
  void ReadEvents() override;
  void Wait(std::optional<Time> until) override;
  [[nodiscard]] bool WaitReadsEvents() const override { return true; }
  // A host's loop drives ours (WaylandHostLoop.cpp): our requests sent before it sleeps, and
  // the events that a read by the host or by EGL has queued for us already.
  void SendRequests() override;
  [[nodiscard]] bool NewsAlreadyRead() override;
  // Only on the host's display: a foreign parent is a wl_surface of that connection.
  [[nodiscard]] bool HostsForeignWindows() const override { return connection_->Hosted(); }
  [[nodiscard]] Time TimeNow() override;
  // The class library's Constraints reach the compositor as the content's size limits.
  void ConstraintsChanged(core::WindowRecord& window) override;
  // The pointer's shape, through the seat.
  void ShowCursor(core::WindowRecord& window) override;
  // Every window renders with the one EGL configuration: format 1.
  bool TakePixelFormat(core::WindowRecord& window, int format) override;

 private:
  // Keeps why the call failed for LastErrorText and gives `result`.
  template <class T>
  T Fail(std::string reason, T result) {
    return gl_.Fail(std::move(reason), result);
  }
  // The driver, with the configuration as its one format once a format is asked for.
  egl::Driver& Formats();

  void StateRequested(core::WindowRecord& window) override;
  void FullScreenRequested(core::WindowRecord& window) override;

  // The seat is made before the connection, which binds it with its globals, and goes before it.
  std::unique_ptr<WaylandConnection> connection_;
  std::unique_ptr<Input> input_;

  // Contexts, the binding and the program's current context; every surface presents at
  // once (swap interval 0), as the frame callbacks pace the frames.
  egl::Driver gl_{"Wayland", 0};
  // What a host toolkit had bound to the thread, kept across our GL work.
  HostGL hostGL_;
  bool formatsSet_ = false;  // the configuration is the driver's one format (Formats())
  HWND nextWindow_ = 1;
};

}  // namespace plat::wayland
