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
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bookkeeping/BookkeepingBackend.h"
#include "platform/Backend.h"
#include "platform/testing/TestingGL.h"

namespace plat::testing {

// What the display reports as its pixel format number 1.
struct Display {
  PixelFormatDescriptor format;
  static Display TrueColor();
  // An 8-bit palette-managed display with the given bit counts and shifts.
  static Display Palette8(std::uint8_t redBits, std::uint8_t redShift, std::uint8_t greenBits, std::uint8_t greenShift,
                          std::uint8_t blueBits, std::uint8_t blueShift);
  static Display Palette332() { return Palette8(3, 0, 3, 3, 2, 6); }
};

// Calls that a test makes fail.
struct Failures {
  bool createWindow = false;
  bool getDC = false;
  bool choosePixelFormat = false;
  bool setPixelFormat = false;
  bool createPalette = false;
  bool createContext = false;
  bool makeCurrent = false;
  bool setTimer = false;
};

// A window of the testing backend: the core's record and what the test can look at.
struct NativeWindow : core::WindowRecord {
  WindowParams params;
  int swapInterval = 1;
  int dcTaken = 0;  // GetDC calls not yet matched by ReleaseDC
};

class TestingBackend : public core::BookkeepingBackend {
 public:
  // The palette that a device context holds before the program selects one.
  static constexpr HPALETTE kDefaultPalette = 3000;

  explicit TestingBackend(Display display = Display::TrueColor());
  ~TestingBackend() override;

  // The manual clock, in milliseconds. The loop moves it when it waits; a test moves it to
  // stand for time spent inside a handler.
  [[nodiscard]] std::uint64_t Now() const { return now_; }
  void Advance(std::uint64_t milliseconds) { now_ += milliseconds; }
  // Runs `action` while the loop waits, once the clock reaches `time`.
  void At(std::uint64_t time, std::function<void()> action);
  // How often the loop went to sleep.
  [[nodiscard]] int Waits() const { return waits_; }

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
  // The borders (left, top, right, bottom) that a window manager puts round the top-level
  // windows made from now on, inside their outer bounds; none at first.
  void SetFrame(const TRect& frame) { frame_ = frame; }
  // The frame of a top-level window changed after it was made (as _NET_FRAME_EXTENTS may
  // come late): its outer bounds stay, its client area changes, and the loop reports it.
  void ChangeFrameBySystem(HWND window, const TRect& frame);

  // The display's resolution, screen and largest frame (96, 1024 by 768, 16384 by 16384).
  void SetScreen(int dpi, const TRect& screen) {
    dpi_ = dpi;
    screen_ = screen;
  }
  void SetMaxDrawableSize(TSize size) { gl_.SetMaxDrawableSize(size); }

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

  Failures& Fail() { return failures_; }
  [[nodiscard]] const NativeWindow* Window(HWND window) const;
  [[nodiscard]] std::vector<HWND> LiveWindows() const;
  [[nodiscard]] std::optional<LogPalette> PaletteContents(HPALETTE palette) const;
  [[nodiscard]] const PixelFormatDescriptor& LastChosenFormat() const { return lastChosen_; }
  [[nodiscard]] int LiveContexts() const { return gl_.LiveContexts(); }
  [[nodiscard]] int LivePalettes() const { return static_cast<int>(Palettes().Count()); }
  [[nodiscard]] int LiveTimers() const { return static_cast<int>(Timers().Count()); }
  // Device contexts taken and not given back, those of destroyed windows included.
  [[nodiscard]] int TakenDCs() const;
  [[nodiscard]] HGLRC CurrentContext() const { return gl_.Current(); }
  [[nodiscard]] const std::vector<std::string>& MessageBoxes() const { return messageBoxes_; }

  // The display's OpenGL and what was asked of it through the attribute-list operations.
  GLLimits& Limits() { return gl_.Limits(); }
  [[nodiscard]] const std::vector<int>& LastFormatRequest() const { return gl_.LastFormatRequest(); }
  [[nodiscard]] const std::vector<int>& LastContextRequest() const { return gl_.LastContextRequest(); }
  [[nodiscard]] const GLFormat* Format(int format) const { return gl_.Format(format); }
  [[nodiscard]] const GLContext* Context(HGLRC context) const { return gl_.Context(context); }
  // The swap interval of a window, as wglSwapIntervalEXT left it (1 until then).
  [[nodiscard]] int SwapInterval(HWND window) const;
  // Makes `proc` the entry point that wglGetProcAddress gives for `name`.
  void DefineProc(const std::string& name, GLProc proc) { gl_.DefineProc(name, proc); }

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
  HDC wglGetCurrentDC() override;
  std::string LastErrorText() override { return gl_.LastError(); }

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

 private:
  struct Scheduled {
    std::uint64_t time = 0;
    std::function<void()> action;
  };

  NativeWindow* Find(HWND window) const;
  NativeWindow* FindByDC(HDC dc) const;
  [[nodiscard]] TShiftState Held() const;

  Display display_;
  Failures failures_;
  TestingGL gl_;
  std::vector<Scheduled> scheduled_;
  std::vector<std::string> messageBoxes_;
  PixelFormatDescriptor lastChosen_;
  HWND nextWindow_ = 1;
  std::uint64_t now_ = 0;
  int waits_ = 0;
  int dpi_ = 96;
  TRect screen_{0, 0, 1024, 768};
  TRect frame_{};
  int dcsOfDestroyedWindows_ = 0;
  // The user's pointer and keys.
  HWND pointerWindow_ = 0;
  int pointerX_ = 0;
  int pointerY_ = 0;
  unsigned buttonsHeld_ = 0;  // one bit per TMouseButton
  bool shiftHeld_ = false;
  bool ctrlHeld_ = false;
  bool altHeld_ = false;
};

}  // namespace plat::testing
