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
#pragma once

#include <EGL/egl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ClientLibrary.h"
#include "EglDriver.h"
#include "EglWindowLibrary.h"
#include "WaylandCanvas.h"
#include "WaylandConnection.h"
#include "WaylandEgl.h"
#include "WaylandInput.h"
#include "WaylandShell.h"
#include "bookkeeping/BookkeepingBackend.h"
#include "platform/Backend.h"
#include "platform/Exceptions.h"

struct wp_viewporter;
struct wp_viewport;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;

namespace plat::wayland {

class WaylandBackend;

// What the backend keeps for one native window besides the core's record; a top-level
// window hears its role's events.
struct WaylandWindow : core::WindowRecord, ShellEvents {
  void Configure(const ShellConfigure& configure) override;
  void Close() override;
  void DecorationsDrawn() override;

  WaylandBackend* backend = nullptr;
  [[nodiscard]] TSize Size() const { return TSize{width, height}; }
  // The size of its buffers, which have at least a pixel.
  [[nodiscard]] TSize BufferSize() const { return TSize{std::max(width, 1), std::max(height, 1)}; }
  std::string caption;  // a top-level window's title, kept for the frame made when it is shown
  wl_surface* surface = nullptr;
  wl_subsurface* subsurface = nullptr;  // a child's place in its parent
  bool synchronized = false;            // a child's pictures wait for its parent's commit
  bool placeHeld = false;               // a child's place waits for its tree's commit
  std::unique_ptr<ShellFrame> frame;    // a top-level window's role, while it is shown
  bool configured = false;              // the compositor has configured the frame
  unsigned configuredStates = 0;        // the ShellState bits of the last configure
  Canvas canvas;
  bool hasPicture = false;      // the surface has a buffer: without one it does not show
  TSize presented{};            // the size of the picture last shown or ready, or kept by a paint
  bool redrawnForSize = false;  // a frame came at a size the window no longer has; another was asked for
  // A top-level window holds its picture back until its children show at their sizes: at
  // first, and after the system resized it.
  bool gathering = true;
  bool painting = false;
  bool presentedWhilePainting = false;
  // OpenGL: the surface is made on the first wglMakeCurrent.
  wl_egl_window* eglWindow = nullptr;
  EGLSurface eglSurface = EGL_NO_SURFACE;
  wl_callback* frameCallback = nullptr;  // set from a present until the compositor wants the next
  bool frameHeld = false;                // a frame waits in the back buffer for the callback
  HGLRC lastContext = 0;                 // made current on the window last; it presents
  // The output scale of a top-level window.
  std::set<wl_output*> outputs;
  wp_fractional_scale_v1* fractionalScale = nullptr;
  unsigned preferredScale120 = 0;  // from wp_fractional_scale_v1, in 120ths; 0 until told
  wp_viewport* viewport = nullptr;
  int bufferScale = 1;
};

class WaylandBackend final : public core::BookkeepingBackend, ConnectionEvents {
  // The seat reads the books and queues the user's input in them.
  friend class Input;

 public:
  // Connects to the compositor that WAYLAND_DISPLAY names (WaylandConnection::Open); raises
  // EWindowSystemAbsent when WAYLAND_DISPLAY is not set, and Exception saying why when a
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
  // Not yet: a host would have to share the reading of the connection's events.
  int ConnectionDescriptor() override { throw Exception("wayland: the loop cannot be driven by another loop yet"); }

  // The screen: 96 dots per inch at output scale 1, 192 at 2 (what the class library's
  // resolution rule scales forms by); the work area is the largest output's current mode (a
  // client is told no panels, nor where outputs lie), a nominal 1920 by 1080 before one is told.
  int ScreenResolution() override;
  TRect ScreenWorkArea() override;
  TSize GetMaxDrawableSize(HDC dc, HGLRC context) override;

  [[nodiscard]] WaylandConnection& Connection() const { return *connection_; }

  // What the windows' listeners report, in the order the compositor sends it.
  void Configured(WaylandWindow& window, const ShellConfigure& configure);
  void CloseRequestedBy(WaylandWindow& window) { QueueClose(window.handle); }
  // libdecor drew the decorations, in synchronised subsurfaces that show with the window's
  // next commit: now, unless the window gathers its tree.
  void DecorationsDrawn(WaylandWindow& window) {
    if (!HoldsBack(window)) wl_surface_commit(window.surface);
  }
  void FrameDone(WaylandWindow& window);
  void EnteredOutput(WaylandWindow& window, wl_output* output);
  void WindowScaleChanged(WaylandWindow& window);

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
  WaylandWindow* FindWindow(HWND handle) const;
  // The driver, with the configuration as its one format once a format is asked for.
  egl::Driver& Formats();
  WaylandWindow& TopLevelOf(WaylandWindow& window) const;

  // Top-level windows: the role given when shown, its limits, state and full screen.
  void MapTopLevel(WaylandWindow& window);
  void StateRequested(core::WindowRecord& window) override;
  void FullScreenRequested(core::WindowRecord& window) override;
  void UnmapTopLevel(WaylandWindow& window);
  void SetSizeLimits(WaylandWindow& window);
  void AskState(WaylandWindow& window);
  void CommitContentSize(WaylandWindow& window);
  void PlaceChild(WaylandWindow& window);

  // Presenting: the erase fill, OpenGL frames and the frame callback that paces them.
  [[nodiscard]] bool CanPresent(const WaylandWindow& window) const;
  void PresentCanvas(WaylandWindow& window);
  void CommitCanvas(WaylandWindow& window);
  void ShowFirstPicture(WaylandWindow& window);
  // A top-level window that gathers its tree's pictures, whose commits would show them early.
  [[nodiscard]] static bool HoldsBack(const WaylandWindow& window);
  // A top-level window's picture with its children's, at once: see WaylandFormPicture.cpp.
  void GatherTree(WaylandWindow& top);
  [[nodiscard]] bool TreeInPlace(const WaylandWindow& top) const;
  void ShowTreeWhenInPlace(WaylandWindow& window);
  void FramePresented(WaylandWindow& window, TSize drawn);
  void SynchronizeTree(const WaylandWindow& top, bool synchronized);
  void SendHeldPlaces(const WaylandWindow& top);
  bool PresentFrame(WaylandWindow& window);
  bool EnsureEglSurface(WaylandWindow& window);
  void ResizeEglWindow(WaylandWindow& window);
  bool BindForPresent(WaylandWindow& window);
  void RebindCurrent();

  // The output scale of a window, and what it does to a window's tree.
  [[nodiscard]] double ScaleOf(const WaylandWindow& window) const;
  [[nodiscard]] int Logical(const WaylandWindow& window, int pixels) const;
  void WatchScale(WaylandWindow& window);
  void ApplyScale(WaylandWindow& window);

  // The seat is made first, as the connection binds it with its globals, and goes first.
  std::unique_ptr<WaylandConnection> connection_;
  std::unique_ptr<Input> input_;

  // Contexts, the binding and the program's current context; every surface presents at
  // once (swap interval 0), as the frame callbacks pace the frames.
  egl::Driver gl_{"Wayland", 0};
  bool formatsSet_ = false;  // the configuration is the driver's one format (Formats())
  HWND nextWindow_ = 1;
};

}  // namespace plat::wayland
