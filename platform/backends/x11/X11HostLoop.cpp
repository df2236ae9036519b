// What a host's loop needs of the X connection: its socket to watch, the requests sent
// before the host sleeps, and the events that Xlib has read already, which the socket no
// longer shows.
#include "X11Backend.h"

namespace plat::x11 {

int X11Backend::ConnectionDescriptor() { return ConnectionNumber(connection_.XDisplay()); }

void X11Backend::SendRequests() { XFlush(connection_.XDisplay()); }

bool X11Backend::NewsAlreadyRead() { return XEventsQueued(connection_.XDisplay(), QueuedAlready) > 0; }

}  // namespace plat::x11
