// The Win32 loop driven by a host's: the thread's queue is the only thing to wait on (no
// descriptor), and a pass dispatches what it holds without waiting. A Win32 host's own
// GetMessage and DispatchMessage loop already dispatches our windows' and timers' messages.
#include <algorithm>
#include <vector>

#include "Win32Backend.h"

namespace plat::win32 {
namespace {

// Win32 makes WM_PAINT and WM_TIMER whenever the queue is asked and a region or a timer is
// due: a pass takes one of each per window and timer, so that a paint or a tick slower than
// its interval cannot keep the host's loop from running.
class PassLimit {
 public:
  // Whether the message was taken once in this pass already; notes it when not.
  bool SeenAgain(const MSG& message) {
    if (message.message != WM_PAINT && message.message != WM_TIMER) return false;
    const Key key{message.hwnd, message.message, message.message == WM_TIMER ? message.wParam : 0};
    if (std::find(taken_.begin(), taken_.end(), key) != taken_.end()) return true;
    taken_.push_back(key);
    return false;
  }

 private:
  struct Key {
    ::HWND window;
    UINT message;
    WPARAM timer;
    friend bool operator==(const Key&, const Key&) = default;
  };
  std::vector<Key> taken_;
};

}  // namespace

bool Win32Connection::MessagePending() {
  MSG message{};
  return PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

bool Win32Connection::DispatchPending() {
  PassLimit limit;
  MSG next{};
  while (PeekMessageW(&next, nullptr, 0, 0, PM_NOREMOVE) != FALSE) {
    if (limit.SeenAgain(next)) return true;
    MSG message{};
    // The message just looked at: the same window and kind come first again.
    if (PeekMessageW(&message, next.hwnd, next.message, next.message, PM_REMOVE) == FALSE) continue;
    if (message.message == WM_QUIT) return false;
    Dispatch(message);
  }
  return true;
}

int Win32Backend::PrepareToWait() { return connection_.MessagePending() ? 0 : -1; }

bool Win32Backend::DispatchPendingMessages() { return connection_.DispatchPending(); }

}  // namespace plat::win32
