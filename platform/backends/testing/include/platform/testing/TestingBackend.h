// The testing backend: the whole window-system seam in memory, deterministic, with a manual
// clock, a log of every call (CallLog), injectable failures and input, and a configurable
// display. Its windows, paints, timers and loop are the core's books; what it adds is the
// log, the clock and a display without a screen.
//
// Emulated: a display has one pixel format of its own (number 1), which ChoosePixelFormat
// always gives; wglChoosePixelFormatARB grants what it is asked within the display's
// GLLimits, as a format numbered after the ones granted before. Contexts are records with the
// version, profile and flags they were made with; palettes are kept in memory and realise
// nothing. Windows have no frame unless a test gives one (SetFrame); a move by the system
// keeps a top-level window within its constraints, as a window manager does; full screen
// covers the screen rectangle, while minimising and maximising change only the state.
//
// The backend is the seam's face: its overrides log the call and hand it to the window's
// object (NativeWindow), the simulated system (TestingSystem, which tests reach through the
// backend), the books or, for OpenGL, the books' forwards to the GL driver (TestingGL).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bookkeeping/GLForwardingBackend.h"
#include "platform/Backend.h"
#include "platform/testing/NativeWindow.h"
#include "platform/testing/SimulatedUser.h"
#include "platform/testing/TestingSystem.h"

namespace plat::testing {

class TestingBackend : public core::GLForwardingBackend, public TestingSystem {
 public:
  // The palette that a device context holds before the program selects one.
  static constexpr HPALETTE kDefaultPalette = 3000;

  explicit TestingBackend(Display display = Display::TrueColor());
  ~TestingBackend() override;

  // What the user or the window system does.
  void RequestClose(HWND window);
  void Expose(HWND window, const TRect& rect);
  // The window system (a window manager, the user dragging the frame) moved or resized a window.
  void MoveBySystem(HWND window, int x, int y, int width, int height);
  bool SendPaletteChanged(HWND window, bool foreground);
  // Another program destroyed the window (and so its descendants).
  void DestroyBySystem(HWND window);
  // The user minimised, maximised or restored a top-level window.
  void ChangeStateBySystem(HWND window, TWindowState state);
  // The window went to a screen of another resolution (WM_DPICHANGED).
  void ChangeResolutionBySystem(HWND window, int dpi, const TRect& suggested);
  // The frame of a top-level window changed after it was made (as _NET_FRAME_EXTENTS may
  // come late): its outer bounds stay, its client area changes, and the loop reports it.
  void ChangeFrameBySystem(HWND window, const TRect& frame);

  // The user's pointer and keyboard, logged as they are made. The pointer is over `window`
  // at (x, y) of its client area; buttons, the wheel and keys act where it is, with the
  // buttons and the Shift, Ctrl and Alt keys that are held. Presses are timed by the manual
  // clock.
  void MovePointer(HWND window, int x, int y);
  void PressButton(TMouseButton button, bool down);
  void TurnWheel(int delta, bool horizontal);
  // A key of a US keyboard: going down, it types its character (the shifted one while Shift
  // is held, a control character for Ctrl and a letter), if it has one.
  void PressKey(unsigned short key, bool down);
  // A character that no key types by itself: an input method's, a composed one.
  void TypeCharacter(char32_t character);
  // The pointer's shape that the window under the pointer shows, a TCursor: crArrow for
  // crDefault and for numbers without a shape.
  [[nodiscard]] int CursorShown() const;

  [[nodiscard]] const NativeWindow* Window(HWND window) const;
  [[nodiscard]] std::vector<HWND> LiveWindows() const;
  [[nodiscard]] std::optional<LogPalette> PaletteContents(HPALETTE palette) const;
  [[nodiscard]] int LivePalettes() const { return static_cast<int>(Palettes().Count()); }
  [[nodiscard]] int LiveTimers() const { return static_cast<int>(Timers().Count()); }
  // Device contexts taken and not given back, those of destroyed windows included.
  [[nodiscard]] int TakenDCs() const;
  // The swap interval of a window, as wglSwapIntervalEXT left it (1 until then).
  [[nodiscard]] int SwapInterval(HWND window) const;

  HWND CreateNativeWindow(const WindowParams& params, WindowSink& sink) override;
  void DestroyNativeWindow(HWND window) override;
  void ShowNativeWindow(HWND window, bool visible) override;
  void MoveNativeWindow(HWND window, int x, int y, int width, int height) override;
  void SetNativeWindowText(HWND window, std::string_view text) override;
  std::uint32_t GetWindowLongA(HWND window, int index) override;
  std::uint32_t SetWindowLongA(HWND window, int index, std::uint32_t value) override;
  bool InvalidateRect(HWND window, const TRect* rect, bool erase) override;
  HDC BeginPaint(HWND window) override;
  void EndPaint(HWND window) override;
  void FillRect(HDC dc, const TRect& rect, TColor rgb) override;
  void PostQuitMessage(int exitCode) override;
  TimerId SetTimer(TimerSink& sink, unsigned interval) override;
  void KillTimer(TimerId timer) override;
  void ShowMessageBox(std::string_view text, std::string_view caption) override;
  // Logged, and refused as the test asks, then answered by the books.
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
  HGLRC wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) override;
  bool wglSwapIntervalEXT(int interval) override;
  int wglGetSwapIntervalEXT() override;
  GLProc wglGetProcAddress(const char* name) override;

  HWND SetCapture(HWND window) override;
  bool ReleaseCapture() override;
  HWND GetCapture() override;
  HWND SetFocus(HWND window) override;
  HWND GetFocus() override;
  bool SetNativeWindowCursor(HWND window, int cursor) override;

 protected:
  // Any non-zero handle stands for another program's window.
  [[nodiscard]] bool HostsForeignWindows() const override { return true; }
  void FullScreenRequested(core::WindowRecord& window) override;
  void Dispatching(Dispatch what, std::uintptr_t id) override;
  std::unique_ptr<core::WindowRecord> MakeWindow(const WindowParams& params) override;
  void WindowMade(core::WindowRecord& window, const WindowParams& params) override;
  void DestroyWindowTree(core::WindowRecord& root) override;
  void ReleaseWindow(core::WindowRecord& window) override;
  void ShowWindow(core::WindowRecord& window, bool visible) override;
  void MoveWindow(core::WindowRecord& window) override;
  void DispatchingInput(const core::InputEvent& event) override;
  void ReadEvents() override {}
  void Wait(std::optional<Time> until) override;
  [[nodiscard]] Time TimeNow() override;
  // A format that a chooser gave, unless the test makes it fail.
  bool TakePixelFormat(core::WindowRecord& window, int format) override;
  [[nodiscard]] TestingGL& GL() override { return TestingSystem::GL(); }
  [[nodiscard]] core::GLSurface SurfaceOf(core::WindowRecord& window) override;

 private:
  NativeWindow* Find(HWND window) const;

  SimulatedUser user_;
  HWND nextWindow_ = 1;
  int dcsOfDestroyedWindows_ = 0;
};

}  // namespace plat::testing
