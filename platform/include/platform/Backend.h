// The window-system seam: one abstract interface that each backend (x11, win32, testing)
// implements, and the sinks through which a backend reports to the class library.
//
// Operation names follow the Win32 calls that the view's algorithms name, so that code
// written against them reads the same on every backend (see WindowSystem.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace plat {

// What a native window reports to the control that owns it. Every call arrives on the
// thread of the message loop; the library catches what its handlers raise.
class WindowSink {
 public:
  virtual ~WindowSink() = default;
  // The window exists and its handle is known; sent before CreateNativeWindow returns.
  virtual void Created(HWND window) = 0;
  // The window is being destroyed; it and its device context still exist.
  virtual void Destroying() = 0;
  // The window is gone; its handle is no longer valid.
  virtual void Destroyed() = 0;
  // A paint request for the accumulated invalid area: the sink brackets its painting with
  // BeginPaint and EndPaint.
  virtual void PaintRequested() = 0;
  // Sent from inside BeginPaint when the update region asks for an erase.
  virtual void EraseBackground(HDC dc) = 0;
  // The user asked to close this top-level window.
  virtual void CloseRequested() = 0;
  // A palette notification of a top-level window: true for "may realise in the foreground",
  // false for "the system palette has changed". Returns whether a palette was realised.
  virtual bool PaletteChanged(bool foreground) = 0;
  // The window system moved or resized the window; client coordinates of the parent.
  virtual void BoundsChanged(int left, int top, int width, int height) = 0;
};

class TimerSink {
 public:
  virtual ~TimerSink() = default;
  virtual void Tick() = 0;
};

// What a control asks for when its native window is created.
struct WindowParams {
  std::string caption;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  HWND parent = 0;  // 0 for a top-level window
  std::uint32_t classStyle = 0;
  std::string className;
};

using TimerId = std::uintptr_t;

class Backend {
 public:
  Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  virtual ~Backend() = default;

  // Native windows. CreateNativeWindow sends sink.Created before it returns and gives 0 on
  // failure. DestroyNativeWindow sends Destroying to the window, then to its descendants,
  // then Destroyed to all of them. Captions, like every text here, are UTF-8; each backend
  // converts them for its window system, an ill-formed sequence showing as U+FFFD.
  virtual HWND CreateNativeWindow(const WindowParams& params, WindowSink& sink) = 0;
  virtual void DestroyNativeWindow(HWND window) = 0;
  virtual void ShowNativeWindow(HWND window, bool visible) = 0;
  virtual void MoveNativeWindow(HWND window, int x, int y, int width, int height) = 0;
  virtual void SetNativeWindowText(HWND window, std::string_view text) = 0;
  virtual TRect GetClientRect(HWND window) = 0;
  virtual std::uint32_t GetWindowLongA(HWND window, int index) = 0;
  virtual std::uint32_t SetWindowLongA(HWND window, int index, std::uint32_t value) = 0;

  // Painting. Invalidations merge into one update region per window; the erase flag sticks
  // until the paint. BeginPaint sends EraseBackground when the flag is set.
  virtual bool InvalidateRect(HWND window, const TRect* rect, bool erase) = 0;
  virtual HDC BeginPaint(HWND window) = 0;
  virtual void EndPaint(HWND window) = 0;
  virtual void FillRect(HDC dc, const TRect& rect, TColor rgb) = 0;

  // The message loop. ProcessNextMessage waits, without spinning, until a message is
  // there and dispatches it; pending paints go before timer ticks. It returns false when
  // the message was the quit request.
  virtual bool ProcessNextMessage() = 0;
  virtual void PostQuitMessage(int exitCode) = 0;

  // Timers tick every `interval` ms on a fixed grid; ticks that come due while one waits
  // are merged into it. SetTimer gives 0 when no timer can be had.
  virtual TimerId SetTimer(TimerSink& sink, unsigned interval) = 0;
  virtual void KillTimer(TimerId timer) = 0;

  // The error report: a modal box with the text and an OK button; paints and ticks go on
  // while it is open.
  virtual void ShowMessageBox(std::string_view text, std::string_view caption) = 0;

  // Device contexts, pixel formats and palettes.
  virtual HDC GetDC(HWND window) = 0;
  virtual int ReleaseDC(HWND window, HDC dc) = 0;
  virtual int DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) = 0;
  virtual int ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) = 0;
  virtual bool SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* descriptor) = 0;
  virtual HPALETTE CreatePalette(const LogPalette* palette) = 0;
  virtual HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool forceBackground) = 0;
  virtual unsigned RealizePalette(HDC dc) = 0;
  virtual bool DeleteObject(HPALETTE object) = 0;

  // OpenGL rendering contexts and the buffer swap.
  virtual HGLRC wglCreateContext(HDC dc) = 0;
  virtual bool wglDeleteContext(HGLRC context) = 0;
  virtual bool wglMakeCurrent(HDC dc, HGLRC context) = 0;
  virtual HGLRC wglGetCurrentContext() = 0;
  virtual bool SwapBuffers(HDC dc) = 0;
};

// The backend in use. Raises Exception when none is installed.
Backend& CurrentBackend();
[[nodiscard]] bool BackendInstalled();
// Installs `backend`, replacing and destroying the previous one; nullptr uninstalls.
void InstallBackend(std::unique_ptr<Backend> backend);
// The window system's own backend, defined by the backend library that the build links.
std::unique_ptr<Backend> CreateSystemBackend();

}  // namespace plat
