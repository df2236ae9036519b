// The part of a backend that does not depend on the window system, written once: the window
// book with its destruction order, update regions and the paint bracket, style words, close
// requests, the timer grid and the message loop's order (quit, close, paint, tick, wait).
// A backend derives from it and adds what its window system does: making, showing and moving
// native windows, reading events into the books, and waiting. Win32 keeps its own queue and
// does not use it.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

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

  // The screen's resolution: 96 for every window, unless the backend's window system scales.
  unsigned GetDpiForWindow(HWND window) override;

 protected:
  explicit BookkeepingBackend(TimerId firstTimerId = 1) : timers_(firstTimerId) {}

  // What the loop is about to hand to a sink, for a backend that traces it.
  enum class Dispatch : unsigned char { Quit, Close, Paint, Tick };
  virtual void Dispatching(Dispatch /*what*/, std::uintptr_t /*id*/) {}

  // Makes the native window; nullptr when the window system refuses it. The record comes
  // back with its handle and device context; the core fills in the rest.
  virtual std::unique_ptr<WindowRecord> MakeWindow(const WindowParams& params) = 0;
  // Destroys the native window `root` with its descendants, once their sinks have heard.
  virtual void DestroyWindowTree(WindowRecord& root) = 0;
  // Frees what the backend holds for one window, just before its record goes.
  virtual void ReleaseWindow(WindowRecord& /*window*/) {}
  virtual void ShowWindow(WindowRecord& window, bool visible) = 0;
  virtual void MoveWindow(WindowRecord& window) = 0;
  // Takes what the window system has queued into the books, without waiting.
  virtual void ReadEvents() = 0;
  // Sleeps until an event comes or, when given, `until` has passed.
  virtual void Wait(std::optional<Time> until) = 0;
  [[nodiscard]] virtual Time TimeNow() = 0;

  // What a backend reports from the window system.
  void QueueClose(HWND window);
  void InvalidateTree(HWND root);
  void MovedBySystem(WindowRecord& window, int x, int y, int width, int height);
  // The window system destroyed the window and its descendants: the sinks hear as when the
  // program destroys it.
  void DestroyedBySystem(HWND window);

  // One step of the loop each; true when something was delivered.
  bool DeliverClose();
  bool DeliverPaint();
  bool DeliverTick();

  [[nodiscard]] WindowBook& Windows() { return windows_; }
  [[nodiscard]] const WindowBook& Windows() const { return windows_; }
  [[nodiscard]] const TimerGrid& Timers() const { return timers_; }

 private:
  void ForgetTree(HWND window, bool destroyNative);
  void InvalidateWhole(WindowRecord& window, bool erase);

  WindowBook windows_;
  TimerGrid timers_;
  std::deque<HWND> closeRequests_;
  bool quitPosted_ = false;
};

}  // namespace plat::core
