// Containment of a server that goes away while Mesa's GLX client starts: that client reads
// the empty replies of a lost connection and crashes (SIGSEGV) before Xlib notices the loss
// and calls the I/O-error handler. While a guard exists, such a crash on a connection that
// is gone ends the process as a lost connection does: one line, exit status 1. A crash on a
// connection that is still there is left alone.
#pragma once

#include "XlibCalls.h"

namespace plat::x11 {

class ServerLossGuard {
 public:
  explicit ServerLossGuard(Display* display);
  ~ServerLossGuard();
  ServerLossGuard(const ServerLossGuard&) = delete;
  ServerLossGuard& operator=(const ServerLossGuard&) = delete;
};

// The line that a lost connection writes, for the I/O-error handler and the guard alike.
void WriteLostConnection(Display* display);

}  // namespace plat::x11
