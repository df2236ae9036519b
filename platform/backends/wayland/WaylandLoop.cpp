// The Wayland backend's share of the message loop: the compositor's events into the core's
// books, and a wait in ppoll() on the connection that ends when the next tick (or a held key's
// repeat) is due. The
// connection is read with wl_display_prepare_read and read_events, so that EGL, which reads
// the same connection for its own queue (and a host toolkit, for its), never takes events
// from under the loop.
#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "WaylandBackend.h"

namespace plat::wayland {
namespace {

timespec Timeout(std::chrono::nanoseconds wait) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  return timespec{static_cast<time_t>(seconds.count()), static_cast<long>((wait - seconds).count())};
}

}  // namespace

void WaylandBackend::ReadEvents() { Wait(TimeNow()); }

void WaylandBackend::Wait(std::optional<Time> until) {
  WaylandConnection& connection = *connection_;
  wl_display* display = connection.Display();
  // Events already queued are handled first; they may give the loop something to deliver.
  if (!connection.PrepareRead()) {
    connection.DispatchQueued();
    input_->Repeat(TimeNow());
    return;
  }
  // A held key repeats on time, as a tick comes on time.
  if (const std::optional<Time> repeat = input_->NextRepeat(TimeNow()))
    until = until ? std::min(*until, *repeat) : *repeat;
  const bool flushed = wl_display_flush(display) >= 0;
  if (!flushed && errno != EAGAIN) {
    wl_display_cancel_read(display);
    connection.ConnectionLost();
  }
  pollfd socket{wl_display_get_fd(display), static_cast<short>(POLLIN | (flushed ? 0 : POLLOUT)), 0};
  // To the nanosecond: a wait rounded to whole milliseconds would wake up to 1 ms late and
  // shift the ticks off the grid; ppoll never ends before the time given, so nothing spins.
  const timespec timeout = until ? Timeout(std::max(*until - TimeNow(), Time::zero())) : timespec{};
  const int ready = ppoll(&socket, 1, until ? &timeout : nullptr, nullptr);
  if (ready > 0 && (socket.revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
    if (wl_display_read_events(display) < 0) connection.ConnectionLost();
  } else {
    wl_display_cancel_read(display);
  }
  connection.DispatchQueued();
  input_->Repeat(TimeNow());
}

WaylandBackend::Time WaylandBackend::TimeNow() {
  return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace plat::wayland
