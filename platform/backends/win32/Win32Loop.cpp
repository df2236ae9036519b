// The Win32 backend's message loop, timers and the error report's box. The thread's queue gives
// posted messages first, then input, then paints, then timer ticks, and merges ticks and
// pointer moves by itself.
#include "Win32Backend.h"
#include "Win32Text.h"
#include "platform/Exceptions.h"

namespace plat::win32 {

bool Win32Connection::NextMessage() {
  MSG message{};
  // The wide calls: our windows are Unicode windows.
  const BOOL got = GetMessageW(&message, nullptr, 0, 0);
  if (got == -1) throw Exception("GetMessageW failed: " + SystemErrorText(GetLastError()));
  if (got == 0) return false;
  Dispatch(message);
  return true;
}

void Win32Connection::Dispatch(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return;
  }
  // The key's character is made after the key was dispatched: a key the program took
  // (Tab moving the focus) types none.
  input_.keyTaken = false;
  DispatchMessageW(&message);
  if (!input_.keyTaken) TranslateMessage(&message);
}

bool Win32Backend::ProcessNextMessage() { return connection_.NextMessage(); }

void Win32Backend::PostQuitMessage(int exitCode) { ::PostQuitMessage(exitCode); }

TimerId Win32Backend::SetTimer(TimerSink& sink, unsigned interval) { return connection_.Timers().Set(sink, interval); }

void Win32Backend::KillTimer(TimerId timer) { connection_.Timers().Kill(timer); }

// The box runs its own loop, which goes on dispatching paints and ticks to our windows.
void Win32Backend::ShowMessageBox(std::string_view text, std::string_view caption) {
  MessageBoxW(nullptr, WideText(text).c_str(), WideText(caption).c_str(), MB_OK);
}

}  // namespace plat::win32
