// The Wayland backend's seam object: opening it on its connection, tearing it down, and the
// lookups that every topic of the backend shares.
#include "WaylandBackend.h"

#include <cstdlib>

#include "WaylandLibraries.h"
#include "platform/Exceptions.h"
#include "platform/HostDisplay.h"

namespace plat::wayland {

// Whatever the constructor throws passes through to the caller.
std::unique_ptr<Backend> Open() { return std::make_unique<WaylandBackend>(); }

std::string Absent() {
  if (HostDisplay() != nullptr) return "";
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name == nullptr || *name == '\0' ? "no Wayland display (WAYLAND_DISPLAY is not set)" : "";
}

WaylandBackend::WaylandBackend() : hostGL_(HostDisplay() != nullptr, gl_) {
  if (std::string why = Absent(); !why.empty()) throw EWindowSystemAbsent(why);
  // Only where a compositor is named: elsewhere a missing library is no reason worth giving.
  OpenLibraries();
  input_ = std::make_unique<Input>(*this);
  auto* host = static_cast<wl_display*>(HostDisplay());
  connection_ = host != nullptr ? WaylandConnection::OnHostDisplay(host, *this) : WaylandConnection::Open(*this);
  gl_.Open(connection_->EglDisplay().Display());
}

WaylandBackend::~WaylandBackend() {
  const HostGL::Scope ours(hostGL_, HostGL::Until::kProgramReleases);
  gl_.DestroyContexts();
  for (core::WindowRecord* window : Windows().InCreationOrder()) ReleaseWindow(*window);
}

void WaylandBackend::SeatOffered(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
  input_->BindSeat(registry, name, version);
}

// The cast relies on the books holding WaylandWindow records only; null, for an unknown handle,
// stays null.
WaylandWindow* WaylandBackend::FindWindow(HWND handle) const {
  return static_cast<WaylandWindow*>(Windows().Find(handle));
}

// Climbs until a window has parent 0, so a top-level window gives itself. Every parent on the way
// must still be in the books.
WaylandWindow& WaylandBackend::TopLevelOf(WaylandWindow& window) const {
  WaylandWindow* top = &window;
  while (top->parent != 0) top = FindWindow(top->parent);
  return *top;
}

}  // namespace plat::wayland
