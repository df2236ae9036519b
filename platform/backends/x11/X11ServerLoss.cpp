// The guard around the start of Mesa's GLX client: a crash while the connection is gone is
// reported as the lost connection it is.
#include "X11ServerLoss.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/Diagnostics.h"

namespace plat::x11 {
namespace {

// What the signal handler needs, set before it can run: it may only read these.
int guardedSocket = -1;
char lostLine[256];
std::size_t lostLineLength = 0;
struct sigaction previousSegv {};
struct sigaction previousBus {};

// True when the server has closed the connection: the socket hangs up or reads as ended.
bool ConnectionGone(int socket) {
  pollfd connection{socket, POLLIN, 0};
  if (poll(&connection, 1, 0) < 0) return false;
  if ((connection.revents & (POLLHUP | POLLERR)) != 0) return true;
  if ((connection.revents & POLLIN) == 0) return false;
  char byte = 0;
  const ssize_t got = recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return got == 0 || (got < 0 && errno == ECONNRESET);
}

// Only async-signal-safe calls: poll, recv, write, sigaction, _exit.
void HandleCrash(int signal) {
  if (guardedSocket >= 0 && ConnectionGone(guardedSocket)) {
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, lostLine, lostLineLength);
    _exit(1);
  }
  // Not the lost server: the crash happens again on return, as it would have without us.
  sigaction(signal, signal == SIGSEGV ? &previousSegv : &previousBus, nullptr);
}

}  // namespace

void WriteLostConnection(Display* display) {
  WriteDiagnostic(std::string("lost the connection to X display ") + DisplayString(display));
}

ServerLossGuard::ServerLossGuard(Display* display) {
  const std::string line = std::string("ogl: lost the connection to X display ") + DisplayString(display) + "\n";
  lostLineLength = std::min(line.size(), sizeof lostLine);
  std::memcpy(lostLine, line.data(), lostLineLength);
  guardedSocket = ConnectionNumber(display);
  struct sigaction action {};
  action.sa_handler = HandleCrash;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, &previousSegv);
  sigaction(SIGBUS, &action, &previousBus);
}

ServerLossGuard::~ServerLossGuard() {
  sigaction(SIGSEGV, &previousSegv, nullptr);
  sigaction(SIGBUS, &previousBus, nullptr);
  guardedSocket = -1;
}

}  // namespace plat::x11
