// The loop driven by another toolkit's loop: how long the host may wait, and one pass over
// what is pending, in the order of our own loop, that never waits.
#include <algorithm>

#include "BookkeepingBackend.h"

namespace plat::core {

bool BookkeepingBackend::MessagePending() const {
  if (quitPosted_ || !closeRequests_.empty() || !input_.Empty()) return true;
  const auto& order = windows_.InCreationOrder();
  return std::any_of(order.begin(), order.end(),
                     [this](const WindowRecord* w) { return w->boundsToReport || Paintable(*w); });
}

int BookkeepingBackend::PrepareToWait() {
  SendRequests();
  if (MessagePending() || NewsAlreadyRead()) return 0;
  const std::optional<Time> next = timers_.NextDue();
  if (!next) return -1;
  const Time left = *next - TimeNow();
  if (left <= Time::zero()) return 0;
  // Rounded up: a host that wakes early would find nothing due and wait again at once.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

bool BookkeepingBackend::DispatchPendingMessages() {
  // Ticks that come due while this pass runs wait for the next one, so that a tick slower
  // than its interval cannot keep the host's loop from running.
  const Time start = TimeNow();
  for (;;) {
    if (quitPosted_) {
      quitPosted_ = false;
      Dispatching(Dispatch::Quit, 0);
      return false;
    }
    ReadEvents();
    if (quitPosted_) continue;
    if (!(DeliverClose() || DeliverBounds() || DeliverInput() || DeliverPaint() || DeliverTick(start))) return true;
  }
}

}  // namespace plat::core
