// The headless backend of the window-system seam: windows, paints, timers and the message
// loop in memory through the core's books, waits in real time, and real OpenGL through EGL
// without a display server (Mesa's surfaceless platform, else an EGL device). Every window
// with its own device context (CS_OWNDC) draws into an off-screen pbuffer of its client
// size, made again when the size changes, with a desktop OpenGL context of the
// compatibility profile, so that a view's frame runs unchanged.
//
// Emulated, as there is no screen: windows are shown, moved and closed only in the books,
// and a window that comes into view asks for its paint at once; FillRect paints nothing (a
// window has pixels only in its OpenGL buffer); a window's pixel formats are EGL's configs
// for pbuffers with 8-bit red, green and blue (number 1 with the deepest depth buffer and no
// samples, multisampled ones where EGL has them), and say double-buffered as the view asks,
// but a pbuffer has one buffer only: the frame is drawn
// straight into it, SwapBuffers presents it by flushing, and a program that names GL_BACK
// itself gets an OpenGL error; palettes are only kept in the books;
// the message box is dismissed at once (its text is on standard error already); captions
// are not kept; the screen is 1024 by 768 pixels at 96 dpi, all of it work area. The window system's own events come
// from RequestClose, Expose, MoveBySystem and DestroyBySystem, from any thread, and from the limits of the options. The
// Win32-named context calls go through the books' GL forwards to the EGL driver: wglCreateContext is eglCreateContext,
// wglMakeCurrent is eglMakeCurrent on the window's pbuffer (a release reaches EGL only when another context is made
// current or the context is deleted), SwapBuffers flushes, wglGetProcAddress is eglGetProcAddress. Everything else runs
// on the thread that made the backend.
//
// The backend is the seam's face: its overrides find the window's object (HeadlessWindow:
// its pbuffer and config) and call it, or the system-wide parts: the EGL display and driver
// (HeadlessGL), the injected events (InjectedEvents) and the captures (FrameCapture).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bookkeeping/GLForwardingBackend.h"
#include "platform/Backend.h"

namespace plat::headless {

// What a run without a screen is told from outside.
struct Options {
  // After this many presented frames, a close request to every top-level window; the same
  // when the loop would wait with no timer running (nothing could change the scene again).
  std::optional<std::uint64_t> frames;
  // After this long on the loop's clock, the same.
  std::optional<std::chrono::nanoseconds> timeLimit;
  // Timers tick as fast as the program takes them: a wait for a tick moves the loop's
  // clock on instead of sleeping, so the ticks keep their grid and a time limit gives the
  // same frames as a timed run, only sooner. For measurements.
  bool untimed = false;
  // Where the last presented frame of each window is saved as PNG when the loop ends or the
  // window goes, whichever is first: the first window to present a frame to this path, the
  // n-th with "-n" before the extension; empty for nowhere.
  std::string capturePath;

  // OGL_HEADLESS_FRAMES (a whole number above 0), OGL_HEADLESS_SECONDS (a number above 0,
  // decimals allowed), OGL_HEADLESS_UNTIMED (1 for untimed) and OGL_HEADLESS_CAPTURE (a
  // path). Raises Exception naming the variable whose value is not one of those.
  static Options FromEnvironment();
};

struct HeadlessGL;
struct HeadlessWindow;
struct Injected;
class InjectedEvents;
class FrameCapture;

class HeadlessBackend final : public core::GLForwardingBackend {
 public:
  // Raises Exception when the options ask for frames (a frame count, a capture) and OpenGL
  // cannot be had: none could ever come.
  explicit HeadlessBackend(Options options = {});
  ~HeadlessBackend() override;

  // What the user or a window system would do, from any thread: the loop takes it in when
  // it next looks, waking up for it. Unknown windows are ignored then.
  void RequestClose(HWND window);
  void Expose(HWND window, const TRect& area);
  void MoveBySystem(HWND window, int x, int y, int width, int height);
  // Another program destroyed the window (and so its descendants).
  void DestroyBySystem(HWND window);

  // The core's record of a window, for tests to look at; nullptr for an unknown window.
  [[nodiscard]] const core::WindowRecord* Window(HWND window) const { return Windows().Find(window); }

  // Frames presented so far (SwapBuffers of a window with an OpenGL buffer).
  [[nodiscard]] std::uint64_t FramesPresented() const { return framesPresented_; }

  // When the loop ends, the windows' last frames are saved as the options ask; raises
  // Exception naming the file and the reason when one cannot be, or when none was presented.
  bool ProcessNextMessage() override;
  HWND CreateNativeWindow(const WindowParams& params, WindowSink& sink) override;
  void SetNativeWindowText(HWND window, std::string_view text) override;
  void FillRect(HDC dc, const TRect& rect, TColor rgb) override;
  void ShowMessageBox(std::string_view text, std::string_view caption) override;

  int ScreenResolution() override;
  TRect ScreenWorkArea() override;

 protected:
  std::unique_ptr<core::WindowRecord> MakeWindow(const WindowParams& params) override;
  void DestroyWindowTree(core::WindowRecord& root) override;
  void ReleaseWindow(core::WindowRecord& window) override;
  void ShowWindow(core::WindowRecord& window, bool visible) override;
  void MoveWindow(core::WindowRecord& window) override;
  void ReadEvents() override;
  void Wait(std::optional<Time> until) override;
  [[nodiscard]] Time TimeNow() override;
  // Covers the emulated screen, or comes back to the bounds it had.
  void FullScreenRequested(core::WindowRecord& window) override;
  // A pbuffer's config is fixed: a window that takes another format gets a new buffer.
  bool TakePixelFormat(core::WindowRecord& window, int format) override;
  // OpenGL through the books' forwards: the EGL driver, the window's pbuffer as its surface
  // (none without EGL or its own device context), and a presented frame counted and kept for
  // the capture when the program's context drew it.
  [[nodiscard]] core::GLDriver& GL() override;
  [[nodiscard]] core::GLSurface SurfaceOf(core::WindowRecord& window) override;
  void Presented(core::WindowRecord& window) override;

 private:
  HeadlessWindow* FindWindow(HWND handle) const;
  void Apply(const Injected& event);
  // Asks every top-level window to close, as the end of a session does.
  void CloseTopLevels();
  // The frame count has been reached, or can no longer change: the run ends, once.
  void EndFrameCount();
  void CountFrame(HeadlessWindow& window);

  Options options_;
  std::unique_ptr<HeadlessGL> gl_;
  std::unique_ptr<InjectedEvents> events_;
  std::unique_ptr<FrameCapture> capture_;
  std::optional<Time> closeAt_;  // the time limit, until it has sent its close requests
  Time skipped_{};               // what untimed waits moved the clock on by
  std::uint64_t framesPresented_ = 0;
  bool frameCountEnded_ = false;
  bool loopEnded_ = false;  // the loop has taken a quit and saved the frames
  HWND nextWindow_ = 1;
};

}  // namespace plat::headless
