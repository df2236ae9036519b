// The part of a backend that does not depend on the window system, written once: the window
// book with its destruction order, update regions and the paint bracket, style words, close
// requests, the timer grid, the user's input (capture, focus, merged moves, double clicks),
// the message loop's order (quit, close, input, paint, tick, wait), and the device books:
// each window's device context, the pixel format it takes once, its selected palette and
// the palettes.
// A backend derives from it and adds what its window system does: making, showing and moving
// native windows, reading events into the books, and waiting. Win32 keeps its own queue and
// does not use it.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include "InputQueue.h"
#include "PaletteBook.h"
#include "TimerGrid.h"
#include "WindowBook.h"
#include "platform/Backend.h"

namespace plat::core {

class BookkeepingBackend : public Backend {
 public:
  using Time = TimerGrid::Time;

  HWND CreateNativeWindow(const WindowParams& params, WindowSink& sink) override;
  void DestroyNativeWindow(HWND window) override;
  void ShowNativeWindow(HWND window, bool visible) override;
  void MoveNativeWindow(HWND window, int x, int y, int width, int height) override;
  TRect GetClientRect(HWND window) override;
  std::uint32_t GetWindowLongA(HWND window, int index) override;
  std::uint32_t SetWindowLongA(HWND window, int index, std::uint32_t value) override;
  bool InvalidateRect(HWND window, const TRect* rect, bool erase) override;
  HDC BeginPaint(HWND window) override;
  void EndPaint(HWND window) override;
  bool ProcessNextMessage() override;
  void PostQuitMessage(int exitCode) override;
  TimerId SetTimer(TimerSink& sink, unsigned interval) override;
  void KillTimer(TimerId timer) override;
  TBounds GetWindowBounds(HWND window) override;
  void SetNativeWindowConstraints(HWND window, TSize minimum, TSize maximum) override;
  void SetNativeWindowState(HWND window, TWindowState state) override;
  void SetNativeFullScreen(HWND window, bool fullScreen) override;
  int ConnectionDescriptor() override { return -1; }
  int PrepareToWait() override;
  bool DispatchPendingMessages() override;

  // Input: the capture, the focus and the pointer's shape are kept in the books.
  HWND SetCapture(HWND window) override;
  bool ReleaseCapture() override;
  HWND GetCapture() override;
  HWND SetFocus(HWND window) override;
  HWND GetFocus() override;
  bool SetNativeWindowCursor(HWND window, int cursor) override;

  // Device contexts, the pixel format set once and palettes kept in the books: a window's
  // device context is its own, and the palettes map nothing (RealizePalette gives 0), as on
  // a true-colour display.
  HDC GetDC(HWND window) override;
  int ReleaseDC(HWND window, HDC dc) override;
  bool SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* descriptor) override;
  int GetPixelFormat(HDC dc) override;
  HPALETTE CreatePalette(const LogPalette* palette) override;
  HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool forceBackground) override;
  unsigned RealizePalette(HDC dc) override;
  bool DeleteObject(HPALETTE object) override;

 protected:
  // Timers are numbered from `firstTimerId`, palettes after `defaultPalette`.
  explicit BookkeepingBackend(TimerId firstTimerId = 1, HPALETTE defaultPalette = 1)
      : timers_(firstTimerId), palettes_(defaultPalette) {}

  // What the loop is about to hand to a sink, for a backend that traces it.
  enum class Dispatch : unsigned char { Quit, Close, Paint, Tick, Bounds };
  virtual void Dispatching(Dispatch /*what*/, std::uintptr_t /*id*/) {}

  // Whether the backend can make a window inside another program's (WindowParams's
  // foreignParent).
  [[nodiscard]] virtual bool HostsForeignWindows() const { return false; }
  // Makes the native window; nullptr when the window system refuses it. The record comes
  // back with its handle and device context; the core fills in the rest.
  virtual std::unique_ptr<WindowRecord> MakeWindow(const WindowParams& params) = 0;
  // The record of a new window is in the books, before its sink hears Created.
  virtual void WindowMade(WindowRecord& /*window*/, const WindowParams& /*params*/) {}
  // Destroys the native window `root` with its descendants, once their sinks have heard.
  virtual void DestroyWindowTree(WindowRecord& root) = 0;
  // Frees what the backend holds for one window, just before its record goes.
  virtual void ReleaseWindow(WindowRecord& /*window*/) {}
  virtual void ShowWindow(WindowRecord& window, bool visible) = 0;
  virtual void MoveWindow(WindowRecord& window) = 0;
  // Takes what the window system has queued into the books, without waiting.
  virtual void ReadEvents() = 0;
  // For a host's loop, which waits on the connection itself: sends the requests the
  // program made, and tells whether news was read off the connection already, which the
  // descriptor no longer shows.
  // @{
  virtual void SendRequests() {}
  [[nodiscard]] virtual bool NewsAlreadyRead() { return false; }
  // @}
  // Sleeps until an event comes or, when given, `until` has passed.
  virtual void Wait(std::optional<Time> until) = 0;
  // Whether Wait (and Doze) take the window system's news into the books, as ReadEvents
  // does: the loop then reads neither right after a wait nor before one.
  [[nodiscard]] virtual bool WaitReadsEvents() const { return false; }
  [[nodiscard]] virtual Time TimeNow() = 0;
  // Brings a client area's place and size (x, y, width, height of the record) into what the
  // window system can hold; the core keeps what comes out.
  virtual void ClampToSystem(WindowRecord& /*window*/) {}
  // The record's constraints, state or full-screen switch changed: tell the window system.
  virtual void ConstraintsChanged(WindowRecord& /*window*/) {}
  virtual void StateRequested(WindowRecord& /*window*/) {}
  virtual void FullScreenRequested(WindowRecord& /*window*/) {}

  // Gives the window system the window's first pixel format; false, with the reason kept for
  // LastErrorText, when it refuses. Asked once per window: after a success, SetPixelFormat
  // answers by itself.
  virtual bool TakePixelFormat(WindowRecord& window, int format) = 0;

  // What a backend reports from the window system.
  void QueueClose(HWND window);
  void InvalidateTree(HWND root);
  // The system moved or resized a window: its client area's place (on the screen for a
  // top-level window) and size. The sink hears of it once the loop delivers it, merged with
  // whatever else the system did to the window before.
  void MovedBySystem(WindowRecord& window, int x, int y, int width, int height);
  // The system minimised, maximised or restored a top-level window.
  void StateChangedBySystem(WindowRecord& window, TWindowState state);
  // The client area of a top-level window whose outer bounds are `outer`.
  [[nodiscard]] static TBounds ClientOf(const WindowRecord& window, const TBounds& outer);
  // A window manager's frame around a top-level window: its outer bounds stay, its client
  // area is what the frame leaves.
  void TakeFrameWithinOuterBounds(WindowRecord& window, const TRect& frame);
  // The window system destroyed the window and its descendants: the sinks hear as when the
  // program destroys it.
  void DestroyedBySystem(HWND window);

  // One step of the loop each; true when something was delivered.
  bool DeliverClose();
  bool DeliverBounds();
  bool DeliverPaint();
  // The earliest tick due by `dueBy` (by now when not given).
  bool DeliverTick(std::optional<Time> dueBy = std::nullopt);

  [[nodiscard]] WindowBook& Windows() { return windows_; }
  [[nodiscard]] const WindowBook& Windows() const { return windows_; }
  [[nodiscard]] const TimerGrid& Timers() const { return timers_; }
  [[nodiscard]] const PaletteBook& Palettes() const { return palettes_; }
  // The record of the window whose device context is `dc`, as the backend's own type.
  template <class Record>
  [[nodiscard]] Record* FindWindowByDC(HDC dc) const {
    return static_cast<Record*>(windows_.FindByDC(dc));
  }

  // --- Input.

  // What the window system does when the focus goes to a window (0: to none) and when a
  // window's pointer shape (WindowRecord::cursor) changes.
  virtual void FocusWindow(HWND /*window*/) {}
  virtual void ShowCursor(WindowRecord& /*window*/) {}
  // What the loop is about to hand to a sink, for a backend that traces it.
  virtual void DispatchingInput(const InputEvent& /*event*/) {}
  // Sleeps until `until` without waking for the window system's news, which waits meanwhile
  // (see WaitForNews); a backend that cannot leaves it to Wait.
  virtual void Doze(Time until) { Wait(until); }
  // Fills in the place and shift state of a move hint (QueueMove with `located` false) as the
  // pointer has them now, relative to the move's window.
  virtual void LocatePointer(InputEvent& /*move*/) {}

  // What a backend reads of the user's input, in the order it came: the window the system
  // reports it at, the place in that window's client pixels and the shift state after the
  // event. The books send it on to the window with the capture, tell double clicks, and
  // give keys to the window with the focus. Times are in milliseconds on any one clock.
  void QueueButton(HWND window, TMouseButton button, bool down, TShiftState shift, int x, int y, std::uint64_t timeMs);
  // A move that is only a hint (`located` false) gets its place when it is delivered, or
  // from the window's next button or wheel event.
  void QueueMove(HWND window, TShiftState shift, int x, int y, bool located = true);
  void QueueWheel(HWND window, bool horizontal, int delta, TShiftState shift, int x, int y);
  // The pointer is over `window` itself now, or over none of the program's windows (0).
  void QueuePointerOver(HWND window);
  // Where the pointer was at an event that carries no move of its own (a crossing): the
  // place of a move hint of the window before it.
  void LocateMove(HWND window, TShiftState shift, int x, int y);
  [[nodiscard]] HWND PointerOver() const { return pointerOver_; }
  void QueueKey(HWND window, unsigned short key, bool down, TShiftState shift);
  void QueueChar(HWND window, char32_t character, bool typedByKey);
  bool DeliverInput();

 private:
  void ForgetTree(HWND window, bool destroyNative);
  [[nodiscard]] bool Paintable(const WindowRecord& window) const;
  // A close, a move by the system, input or a paint waits for the loop.
  [[nodiscard]] bool MessagePending() const;
  void InvalidateWhole(WindowRecord& window, bool erase);

  WindowBook windows_;
  TimerGrid timers_;
  PaletteBook palettes_;
  HDC nextDC_ = 1;  // for the windows whose backend numbers no device contexts itself
  std::deque<HWND> closeRequests_;
  bool quitPosted_ = false;

  // Input.
  struct Press {
    HWND window = 0;
    TMouseButton button = mbLeft;
    int x = 0;
    int y = 0;
    std::uint64_t time = 0;
    bool doubled = false;  // it was the second press of a double click
  };
  void ForgetInput(HWND window);
  void WaitForNews();
  [[nodiscard]] bool ReadBeforeDelivering();
  [[nodiscard]] bool TickDue();
  // A move was delivered within the last kMoveBatch.
  [[nodiscard]] bool PointerMoving();
  // The window and place that pointer input reported at `window` goes to: the capture's.
  bool RouteToCapture(HWND& window, int& x, int& y) const;
  bool IsDoubleClick(const WindowRecord& window, TMouseButton button, int x, int y, std::uint64_t time) const;
  void UpdateHover();
  [[nodiscard]] WindowRecord* Target(const InputEvent& event) const;
  void Send(WindowRecord& window, const InputEvent& event);

  InputQueue input_;
  HWND capture_ = 0;
  HWND focus_ = 0;
  HWND hover_ = 0;        // the window whose sink last heard MouseEnter
  HWND pointerOver_ = 0;  // where the pointer is; hover_ follows it while nothing has the capture
  std::optional<Press> lastPress_;
  bool keyTaken_ = false;  // the last KeyDown was taken: its character is not sent
  static constexpr Time kMoveBatch = std::chrono::milliseconds(10);
  std::optional<Time> movedAt_;  // when the last pointer move was delivered
  bool waited_ = true;           // the loop has waited since it last read the window system
};

}  // namespace plat::core
