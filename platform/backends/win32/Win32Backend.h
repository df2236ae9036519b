// The Win32/WGL backend of the window-system seam: real Win32 windows whose window procedure
// hands every message to the sink of the control that owns the window, the thread's own
// message queue (Win32 delivers paints before timer ticks by itself), timers on a hidden
// message-only window, GDI device contexts, pixel formats and palettes, and WGL contexts.
//
// Our handles are the Win32 handles, cast to integers. Everything runs on the thread that
// created the backend, as Win32 windows and WGL contexts require. The windows are Unicode
// windows, so that WM_CHAR brings UTF-16; the pointer's shapes are the system's cursors.
//
// The seam's operations are thin: they find the window's record (Win32Window.h) and hand it
// to the topic that works on one window, or call what the process keeps (Win32Connection.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/Backend.h"
// After the platform headers; see Win32Api.h.
#include "Win32Connection.h"
#include "Win32Handles.h"
#include "Win32Window.h"

namespace plat::win32 {

class Win32Backend final : public Backend {
 public:
  // Raises Exception with the system's error text when the timer window cannot be made.
  Win32Backend() = default;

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
  // A host waits on the thread's queue (MsgWaitForMultipleObjectsEx, QS_ALLINPUT), which
  // carries our timers' ticks too: there is no descriptor, and no wait shorter than that.
  int ConnectionDescriptor() override { return -1; }
  int PrepareToWait() override;
  bool DispatchPendingMessages() override;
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

  TBounds GetWindowBounds(HWND window) override;
  void SetNativeWindowConstraints(HWND window, TSize minimum, TSize maximum) override;
  void SetNativeWindowState(HWND window, TWindowState state) override;
  void SetNativeFullScreen(HWND window, bool fullScreen) override;
  int ScreenResolution() override;
  TRect ScreenWorkArea() override;
  TSize GetMaxDrawableSize(HDC dc, HGLRC context) override;
  std::string wglGetExtensionsStringARB(HDC dc) override;
  bool wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) override;
  bool wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                    std::span<int> values) override;
  int GetPixelFormat(HDC dc) override;
  HGLRC wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) override;
  bool wglSwapIntervalEXT(int interval) override;
  int wglGetSwapIntervalEXT() override;
  GLProc wglGetProcAddress(const char* name) override;
  HDC wglGetCurrentDC() override;
  std::string LastErrorText() override { return connection_.Wgl().LastError(); }
  HWND SetCapture(HWND window) override;
  bool ReleaseCapture() override;
  HWND GetCapture() override;
  HWND SetFocus(HWND window) override;
  HWND GetFocus() override;
  bool SetNativeWindowCursor(HWND window, int cursor) override;

 private:
  // The record of one of our windows, or nullptr.
  Win32Window* Record(HWND window) { return connection_.Record(ToWin32<::HWND>(window)); }
  // Whether the device context is one of our windows'.
  bool OwnDC(HDC dc) { return connection_.OwnDC(ToWin32<::HDC>(dc)); }

  Win32Connection connection_;
};

}  // namespace plat::win32
