// The host's connection, kept for the backend that the application makes later.
#include "platform/HostDisplay.h"

namespace plat {
namespace {

void*& Given() {
  static void* display = nullptr;
  return display;
}

}  // namespace

void SetHostDisplay(void* display) { Given() = display; }

void* HostDisplay() { return Given(); }

}  // namespace plat
