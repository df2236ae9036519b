// The backend in use, installed once at start-up (or by a test).
#include "platform/Backend.h"

#include "platform/Exceptions.h"

namespace plat {
namespace {

std::unique_ptr<Backend>& Installed() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

}  // namespace

Backend& CurrentBackend() {
  auto& backend = Installed();
  if (!backend) throw Exception("no window-system backend is installed");
  return *backend;
}

bool BackendInstalled() { return Installed() != nullptr; }

void InstallBackend(std::unique_ptr<Backend> backend) { Installed() = std::move(backend); }

}  // namespace plat
