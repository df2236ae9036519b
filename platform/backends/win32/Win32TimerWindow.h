// The timers of the Win32 backend: a hidden message-only window whose WM_TIMER messages go to
// the timers' sinks. The thread's queue merges a timer's ticks and gives them after paints.
#pragma once

#include <map>

#include "platform/Backend.h"
// After the platform headers; see Win32Api.h.
#include "Win32Api.h"

namespace plat::win32 {

class TimerWindow {
 public:
  // Registers the window's class and creates the window; raises Exception with the system's
  // error text when either fails.
  explicit TimerWindow(HINSTANCE instance);
  // Kills the timers still running and destroys the window.
  ~TimerWindow();
  TimerWindow(const TimerWindow&) = delete;
  TimerWindow& operator=(const TimerWindow&) = delete;

  // A new timer's id, or 0 when the system refuses it.
  TimerId Set(TimerSink& sink, unsigned interval);
  void Kill(TimerId timer);

 private:
  static LRESULT CALLBACK WindowProc(::HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  void Tick(WPARAM timer);

  HINSTANCE instance_;
  ::HWND window_ = nullptr;
  std::map<TimerId, TimerSink*> sinks_;
  TimerId next_ = 1;
};

}  // namespace plat::win32
