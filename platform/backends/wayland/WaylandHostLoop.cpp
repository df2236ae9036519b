// What a host's loop needs of the Wayland connection: its socket to watch, the requests sent
// before the host sleeps, and the events that another reader of the socket (the host, EGL)
// has already put in our queue, which the socket no longer shows.
#include "WaylandBackend.h"

namespace plat::wayland {

int WaylandBackend::ConnectionDescriptor() { return wl_display_get_fd(connection_->Display()); }

void WaylandBackend::SendRequests() { connection_->Flush(); }

bool WaylandBackend::NewsAlreadyRead() { return connection_->EventsQueued(); }

}  // namespace plat::wayland
