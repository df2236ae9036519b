// The X11/GLX backend of the window-system seam: Xlib windows, an update region per window
// fed by Expose events, a message loop that sleeps in poll() on the X connection until the
// next timer is due, GLX visuals and contexts behind the Win32-named device-context calls.
//
// A window handle is the X window id; device contexts, rendering contexts and palettes are
// numbered by the backend. TrueColor displays need no palette, so the palette calls only
// keep the books. Everything runs on the thread that created the backend.
#pragma once

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/Backend.h"

namespace plat::x11 {

class MessageBoxWindow;

using Clock = std::chrono::steady_clock;

// What the backend keeps for one native window.
struct X11Window {
  HWND handle = 0;  // the X window id
  HWND parent = 0;
  WindowSink* sink = nullptr;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  // The logical bounds that GetClientRect reports, and the size that X was given (X has
  // no windows of width or height 0).
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int xWidth = 1;
  int xHeight = 1;
  XVisualInfo visual{};
  Colormap colormap = None;  // our own, for a window with a GLX visual
  GC gc = nullptr;           // made on the first FillRect
  HDC dc = 0;
  int pixelFormat = 0;
  HPALETTE selectedPalette = 0;
  bool mapped = false;  // as the server last reported it
  bool updatePending = false;
  bool erase = false;
  bool painted = false;  // EndPaint ran since the last paint request
  TRect update{};
};

struct X11Timer {
  TimerId id = 0;
  TimerSink* sink = nullptr;
  Clock::duration interval{};
  Clock::time_point due{};
};

class X11Backend final : public Backend {
 public:
  // Opens the display named by DISPLAY; raises Exception naming it when that fails.
  X11Backend();
  ~X11Backend() override;

  HWND CreateNativeWindow(const WindowParams& params, WindowSink& sink) override;
  void DestroyNativeWindow(HWND window) override;
  void ShowNativeWindow(HWND window, bool visible) override;
  void MoveNativeWindow(HWND window, int x, int y, int width, int height) override;
  void SetNativeWindowText(HWND window, std::string_view text) override;
  TRect GetClientRect(HWND window) override;
  std::uint32_t GetWindowLongA(HWND window, int index) override;
  std::uint32_t SetWindowLongA(HWND window, int index, std::uint32_t value) override;

  bool InvalidateRect(HWND window, const TRect* rect, bool erase) override;
  HDC BeginPaint(HWND window) override;
  void EndPaint(HWND window) override;
  void FillRect(HDC dc, const TRect& rect, TColor rgb) override;

  bool ProcessNextMessage() override;
  void PostQuitMessage(int exitCode) override;
  TimerId SetTimer(TimerSink& sink, unsigned interval) override;
  void KillTimer(TimerId timer) override;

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

 private:
  X11Window* FindWindow(HWND handle);
  X11Window* FindWindowByDC(HDC dc);
  // The window, then its descendants, depth first in creation order.
  std::vector<HWND> Subtree(HWND root);
  void ForgetWindow(X11Window& window);
  [[nodiscard]] bool Viewable(const X11Window& window);

  // The GLX visual of a window with its own device context, or the visual it inherits.
  [[nodiscard]] XVisualInfo ChooseGLVisual();
  [[nodiscard]] XVisualInfo InheritedVisual(HWND parent);
  [[nodiscard]] int GLAttribute(const XVisualInfo& visual, int attribute);

  void ReadPendingEvents();
  void HandleEvent(const XEvent& event);
  void HandleConfigure(X11Window& window, const XConfigureEvent& event);
  bool DeliverQueuedClose();
  bool DeliverPaint();
  bool DeliverDueTimer();
  void WaitForEvents();

  Display* display_ = nullptr;
  int screen_ = 0;

  std::vector<std::unique_ptr<X11Window>> windows_;  // in creation order
  std::deque<HWND> closeRequests_;
  std::vector<X11Timer> timers_;
  std::map<HGLRC, GLXContext> contexts_;
  std::set<HPALETTE> palettes_;
  std::vector<MessageBoxWindow*> openBoxes_;
  HDC nextDC_ = 1;
  HGLRC nextContext_ = 1;
  HPALETTE nextPalette_ = 1;
  TimerId nextTimer_ = 1;
  bool quitPosted_ = false;
};

}  // namespace plat::x11
