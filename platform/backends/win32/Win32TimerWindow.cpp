// The timers of the Win32 backend: a hidden message-only window whose WM_TIMER messages go to
// the timers' sinks.
#include "Win32TimerWindow.h"

#include "Win32Text.h"
#include "platform/Exceptions.h"

namespace plat::win32 {
namespace {

constexpr char kTimerWindowClass[] = "OGLSceneTimerWindow";

}  // namespace

TimerWindow::TimerWindow(HINSTANCE instance) : instance_(instance) {
  WNDCLASSEXA timerClass{};
  timerClass.cbSize = sizeof timerClass;
  timerClass.lpfnWndProc = WindowProc;
  timerClass.hInstance = instance_;
  timerClass.lpszClassName = kTimerWindowClass;
  if (RegisterClassExA(&timerClass) == 0) {
    throw Exception("cannot register the timer window class: " + SystemErrorText(GetLastError()));
  }
  // A message-only window: it receives WM_TIMER and is never shown.
  window_ = CreateWindowExA(0, kTimerWindowClass, "", 0, 0, 0, 0, 0, win32api::kMessageOnlyParent, nullptr, instance_,
                            nullptr);
  if (window_ == nullptr) {
    const DWORD error = GetLastError();
    UnregisterClassA(kTimerWindowClass, instance_);
    throw Exception("cannot create the timer window: " + SystemErrorText(error));
  }
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TimerWindow::~TimerWindow() {
  for (const auto& [id, sink] : sinks_) ::KillTimer(window_, id);
  DestroyWindow(window_);
  UnregisterClassA(kTimerWindowClass, instance_);
}

TimerId TimerWindow::Set(TimerSink& sink, unsigned interval) {
  const TimerId id = next_++;
  if (::SetTimer(window_, id, interval, nullptr) == 0) return 0;
  sinks_[id] = &sink;
  return id;
}

// KillTimer also takes a tick of this timer out of the queue if one is waiting there.
void TimerWindow::Kill(TimerId timer) {
  if (sinks_.erase(timer) != 0) ::KillTimer(window_, timer);
}

LRESULT CALLBACK TimerWindow::WindowProc(::HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* timers = reinterpret_cast<TimerWindow*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
  if (message == WM_TIMER && timers != nullptr) {
    timers->Tick(wParam);
    return 0;
  }
  return DefWindowProcA(handle, message, wParam, lParam);
}

void TimerWindow::Tick(WPARAM timer) {
  const auto it = sinks_.find(timer);
  if (it == sinks_.end()) return;
  // The sink may kill its timer while it ticks.
  TimerSink* sink = it->second;
  sink->Tick();
}

}  // namespace plat::win32
