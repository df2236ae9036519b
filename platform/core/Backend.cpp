// The backend in use, installed once at start-up (or by a test).
#include "platform/Backend.h"

#include "platform/Exceptions.h"

namespace plat {
namespace {

std::unique_ptr<Backend>& Installed() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

// A backend with a queue of its own that another loop cannot reach says so, rather than
// leaving the host waiting for ever.
[[noreturn]] void NotDrivable() { throw Exception("this window system's loop cannot be driven by another loop yet"); }

}  // namespace

Backend& CurrentBackend() {
  auto& backend = Installed();
  if (!backend) throw Exception("no window-system backend is installed");
  return *backend;
}

int Backend::ConnectionDescriptor() { NotDrivable(); }
int Backend::PrepareToWait() { NotDrivable(); }
bool Backend::DispatchPendingMessages() { NotDrivable(); }

bool BackendInstalled() { return Installed() != nullptr; }

void InstallBackend(std::unique_ptr<Backend> backend) { Installed() = std::move(backend); }

}  // namespace plat
