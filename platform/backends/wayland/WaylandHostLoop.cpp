// What a host's loop needs of the Wayland connection: its socket to watch, the requests sent
// before the host sleeps, the events that another reader of the socket (the host, EGL) has
// already put in our queue, which the socket no longer shows, and the pass that leaves the
// host's OpenGL binding as it found it.
#include "WaylandBackend.h"

namespace plat::wayland {

int WaylandBackend::ConnectionDescriptor() { return wl_display_get_fd(connection_->Display()); }

void WaylandBackend::SendRequests() { connection_->Flush(); }

bool WaylandBackend::NewsAlreadyRead() { return connection_->EventsQueued(); }

// The host may draw with OpenGL between our passes, and finds its binding as it left it.
bool WaylandBackend::DispatchPendingMessages() {
  const HostGL::Scope ours(hostGL_, HostGL::Until::kPassEnds);
  if (gl_.Current() != 0) RebindCurrent();
  return BookkeepingBackend::DispatchPendingMessages();
}

}  // namespace plat::wayland
