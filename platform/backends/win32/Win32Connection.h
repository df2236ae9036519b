// What the Win32 backend keeps for the whole process: the module's instance, the window
// classes, the timer window, the WGL driver, the records of our windows, and what input and
// moves keep across windows. Everything runs on the thread that made it, as Win32 windows
// and WGL contexts require.
#pragma once

#include <memory>
#include <vector>

#include "platform/Backend.h"
// After the platform headers; see Win32Api.h.
#include "WglDriver.h"
#include "Win32Api.h"
#include "Win32TimerWindow.h"
#include "Win32WindowClasses.h"

namespace plat::win32 {

struct Win32Window;

// What input keeps across windows.
struct InputTracking {
  ::HWND hover = nullptr;  // the window whose sink last heard MouseEnter
  bool keyTaken = false;   // the sink took the key being dispatched: it types nothing
};

class Win32Connection {
 public:
  // Raises Exception with the system's error text when the timer window cannot be made.
  Win32Connection();
  // Destroys the windows that are left without telling their sinks.
  ~Win32Connection();
  Win32Connection(const Win32Connection&) = delete;
  Win32Connection& operator=(const Win32Connection&) = delete;

  WglDriver& Wgl() { return wgl_; }
  TimerWindow& Timers() { return timers_; }
  InputTracking& Input() { return input_; }

  // A native window for `params` whose messages go to `sink`; 0 when it cannot be made.
  ::HWND OpenWindow(const WindowParams& params, WindowSink& sink);
  // One of our windows, or nullptr. (Not FindWindow: <windows.h> makes that a macro.)
  Win32Window* Record(::HWND handle);
  // The window goes from the books once Win32 has sent its last message.
  void ForgetWindow(const Win32Window& window);
  // Whether the device context is one of our windows'.
  bool OwnDC(::HDC dc);

  // Moves a window for the program: the system's report of that move is not passed on.
  void MoveByProgram(::HWND window, int x, int y, int width, int height);
  [[nodiscard]] bool MovedByProgram(::HWND window) const { return window == movedByProgram_; }

  // Dispatches the thread's next message; false once WM_QUIT comes.
  bool NextMessage();
  // For a host's loop (Win32HostLoop.cpp): whether the thread's queue holds a message, and
  // one pass over what it holds without waiting, false once WM_QUIT comes.
  // @{
  bool MessagePending();
  bool DispatchPending();
  // @}

 private:
  // Translates and dispatches one message taken off the queue.
  void Dispatch(const MSG& message);

  HINSTANCE instance_;
  WglDriver wgl_;  // OpenGL
  WindowClasses classes_;
  TimerWindow timers_;
  std::vector<std::unique_ptr<Win32Window>> windows_;
  InputTracking input_;
  // The window that MoveByProgram is moving.
  ::HWND movedByProgram_ = nullptr;
};

// Per-monitor resolution awareness (version 2) for the process, where the system has it;
// called before the first window, the timer window, is made.
void BecomeResolutionAware();

}  // namespace plat::win32
