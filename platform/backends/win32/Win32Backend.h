// The Win32/WGL backend of the window-system seam: real Win32 windows whose window procedure
// hands every message to the sink of the control that owns the window, the thread's own
// message queue (Win32 delivers paints before timer ticks by itself), timers on a hidden
// message-only window, GDI device contexts, pixel formats and palettes, and WGL contexts.
//
// Our handles are the Win32 handles, cast to integers. Everything runs on the thread that
// created the backend, as Win32 windows and WGL contexts require. The windows are Unicode
// windows, so that WM_CHAR brings UTF-16; the pointer's shapes are the system's cursors.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Backend.h"
// After the platform headers; see Win32Api.h.
#include "WglDriver.h"
#include "Win32Api.h"

namespace plat::win32 {

class Win32Backend;

// What the backend keeps for one of its windows; the window's user data points at it.
struct Win32Window {
  Win32Backend* backend = nullptr;
  WindowSink* sink = nullptr;
  ::HWND handle = nullptr;
  bool topLevel = false;
  std::uint64_t paintsBegun = 0;  // BeginPaint calls so far
  SIZE paintedSize{};             // the client area's size at the last paint
  SIZE swappedSize{};             // the client area's size at the last frame drawn to fill it
  int staleRedraws = 0;           // frames redrawn in a row because they missed that size
  bool missedPaint = false;       // a paint skipped while its form was unseen (Win32FramePacing.cpp)

  // --- Layout and the top-level window.
  TSize minimum{};  // outer sizes that WM_GETMINMAXINFO gives; 0 bounds nothing
  TSize maximum{};
  TWindowState state = wsNormal;  // what the program asked for; a hidden window shows so
  bool fullScreen = false;
  LONG restoreStyle = 0;  // the style and place to come back to from full screen
  WINDOWPLACEMENT restorePlacement{};
  bool inSizeMove = false;  // inside the system's modal move or size loop

  // --- Input.
  int cursor = 0;             // the pointer's shape over it, a TCursor
  wchar_t highSurrogate = 0;  // the first half of a character that WM_CHAR sends in two
};

// UTF-8 as the UTF-16 that the wide calls take; an ill-formed sequence becomes U+FFFD.
std::wstring WideText(std::string_view text);

class Win32Backend final : public Backend {
 public:
  // Registers the timer window's class and creates that window; raises Exception with the
  // system's error text when either fails.
  Win32Backend();
  ~Win32Backend() override;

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
  std::string LastErrorText() override { return wgl_.LastError(); }
  HWND SetCapture(HWND window) override;
  bool ReleaseCapture() override;
  HWND GetCapture() override;
  HWND SetFocus(HWND window) override;
  HWND GetFocus() override;
  bool SetNativeWindowCursor(HWND window, int cursor) override;

 private:
  // Whether the device context is one of our windows'.
  bool OwnDC(HDC dc);

  static LRESULT CALLBACK WindowProc(::HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK TimerWindowProc(::HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam);
  void HandlePaint(Win32Window& window);
  void ReportBounds(Win32Window& window, const WINDOWPOS& position);
  void HandleTimer(WPARAM timer);
  // Frames nobody would see (Win32FramePacing.cpp): true when the paint was skipped.
  bool SkipUnseenPaint(Win32Window& window);
  // The paints that a form's windows skipped, asked for again once it is seen.
  void RepaintMissed(const Win32Window& topLevel);

  // --- Layout and the top-level window (Win32Layout.cpp, Win32SizeMove.cpp).
  // The messages of sizes, constraints, states and resolution; nothing for the others.
  std::optional<LRESULT> HandleLayoutMessage(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam);
  // The system's modal move and size loop: frames go on through a timer inside it, and each
  // size change is painted before the loop goes on.
  std::optional<LRESULT> HandleSizeMove(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam);
  void ReportState(Win32Window& window, WPARAM sizeType);
  // The ShowWindow command that shows a window in the state that was asked for.
  static int ShowCommand(const Win32Window& window);

  // The registered name of the window class for `className` with `classStyle`.
  std::string WindowClass(const std::string& className, std::uint32_t classStyle);
  // One of our windows, or nullptr. (Not FindWindow: <windows.h> makes that a macro.)
  Win32Window* Record(::HWND handle);
  // The window goes from the books once Win32 has sent its last message.
  void ForgetWindow(const Win32Window& window);

  // Input (Win32Input.cpp): true when the message was an input message that is answered.
  bool HandleInput(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void HandleButton(Win32Window& window, UINT message, WPARAM wParam, LPARAM lParam);
  void HandleMove(Win32Window& window, WPARAM wParam, LPARAM lParam);
  void HandleWheel(Win32Window& window, bool horizontal, WPARAM wParam);
  void HandleKey(Win32Window& window, UINT message, WPARAM wParam);
  void HandleChar(Win32Window& window, WPARAM wParam);
  bool HandleSetCursor(Win32Window& window, WPARAM wParam, LPARAM lParam);

  HINSTANCE instance_ = nullptr;
  ::HWND timerWindow_ = nullptr;
  std::map<std::pair<std::string, std::uint32_t>, std::string> classes_;
  std::vector<std::unique_ptr<Win32Window>> windows_;
  // The open paint brackets, innermost last.
  std::vector<std::pair<::HWND, PAINTSTRUCT>> paints_;
  // The window that MoveNativeWindow is moving, whose report of the move is not passed on.
  ::HWND movedByProgram_ = nullptr;
  std::map<TimerId, TimerSink*> timers_;
  WglDriver wgl_;  // OpenGL
  TimerId nextTimer_ = 1;
  ::HWND hover_ = nullptr;  // the window whose sink last heard MouseEnter
  bool keyTaken_ = false;   // the sink took the key being dispatched: it types nothing
};

// Per-monitor resolution awareness (version 2) for the process, where the system has it;
// called before the first window is made.
void BecomeResolutionAware();

}  // namespace plat::win32
