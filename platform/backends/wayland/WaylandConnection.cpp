// The Wayland backend's connection: connecting, the globals it binds, tearing down, a lost
// connection, and sending and dispatching on the display.
#include "WaylandConnection.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "WaylandEntries.h"
#include "fractional-scale-v1-client-protocol.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"
#include "viewporter-client-protocol.h"

namespace plat::wayland {
namespace {

const wl_registry_listener kRegistryListener = {
    .global = &WaylandConnection::Global,
    .global_remove = &WaylandConnection::GlobalRemove,
};

std::string ProgramName() {
  const char* name = program_invocation_short_name;
  return name != nullptr && *name != '\0' ? name : "oglscene";
}

template <class T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t version) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

}  // namespace

Globals::~Globals() {
  if (fractionalScaleManager != nullptr) wp_fractional_scale_manager_v1_destroy(fractionalScaleManager);
  if (viewporter != nullptr) wp_viewporter_destroy(viewporter);
  if (shm != nullptr) wl_shm_destroy(shm);
  if (subcompositor != nullptr) wl_subcompositor_destroy(subcompositor);
  if (compositor != nullptr) wl_compositor_destroy(compositor);
}

std::unique_ptr<WaylandConnection> WaylandConnection::Open(ConnectionEvents& events) {
  const char* named = std::getenv("WAYLAND_DISPLAY");
  const std::string name = named != nullptr ? named : "";
  // libwayland would say so on standard error itself, past the one channel of diagnostics.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (name[0] != '/' && (runtime == nullptr || *runtime == '\0')) {
    throw Exception("cannot connect to Wayland display \"" + name + "\" (XDG_RUNTIME_DIR is not set)");
  }
  // Before the connection: a missing library then leaves nothing to undo.
  egl::OpenEgl();
  std::unique_ptr<wl_display, Disconnect> display(wl_display_connect(nullptr));
  if (display == nullptr) {
    throw Exception("cannot connect to Wayland display \"" + name + "\" (" + std::strerror(errno) + ")");
  }
  wl_display* connected = display.get();
  return std::unique_ptr<WaylandConnection>(
      new WaylandConnection(connected, std::move(display), nullptr, name, events));
}

std::unique_ptr<WaylandConnection> WaylandConnection::OnHostDisplay(wl_display* display, ConnectionEvents& events) {
  egl::OpenEgl();
  std::unique_ptr<wl_event_queue, DestroyQueue> queue(wl_display_create_queue(display));
  if (queue == nullptr) throw Exception("cannot make an event queue on the host's Wayland display");
  return std::unique_ptr<WaylandConnection>(
      new WaylandConnection(display, nullptr, std::move(queue), "the host's", events));
}

WaylandConnection::WaylandConnection(wl_display* display, std::unique_ptr<wl_display, Disconnect> owned,
                                     std::unique_ptr<wl_event_queue, DestroyQueue> queue, std::string name,
                                     ConnectionEvents& events)
    : ownDisplay_(std::move(owned)),
      display_(display),
      queue_(std::move(queue)),
      displayName_(std::move(name)),
      events_(events),
      registry_(GetRegistry()),
      outputs_(events),
      appId_(ProgramName()) {
  wl_registry_add_listener(registry_.get(), &kRegistryListener, this);
  // The globals, then what binding them sent (the outputs' scales).
  Roundtrip();
  Roundtrip();
  RequireGlobals();
  egl_ = std::make_unique<Egl>(display_, Hosted());
  shell_ = OpenShell();
}

WaylandConnection::~WaylandConnection() = default;

// On a host's display the registry is asked for through a wrapper on our queue, so that no
// event of it can reach the host's queue before it is moved; what is bound from it, and made
// from what is bound, stays on our queue.
wl_registry* WaylandConnection::GetRegistry() {
  if (queue_ == nullptr) return wl_display_get_registry(display_);
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_.get());
  wl_registry* registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  return registry;
}

void WaylandConnection::Roundtrip() {
  if (queue_ != nullptr) {
    wl_display_roundtrip_queue(display_, queue_.get());
  } else {
    wl_display_roundtrip(display_);
  }
}

void WaylandConnection::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                               std::uint32_t version) {
  auto& self = *static_cast<WaylandConnection*>(data);
  Globals& bound = self.globals_;
  const std::string_view which = interface;
  if (which == wl_compositor_interface.name) {
    bound.compositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, std::min(version, 4U));
  } else if (which == wl_subcompositor_interface.name) {
    bound.subcompositor = Bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, 1);
  } else if (which == wl_shm_interface.name) {
    bound.shm = Bind<wl_shm>(registry, name, wl_shm_interface, 1);
  } else if (which == "xdg_wm_base") {
    bound.xdg.wmBase = name;
    bound.xdg.wmBaseVersion = version;
  } else if (which == "zxdg_decoration_manager_v1") {
    bound.xdg.decorationManager = name;
  } else if (which == wp_viewporter_interface.name) {
    bound.viewporter = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, 1);
  } else if (which == wp_fractional_scale_manager_v1_interface.name) {
    bound.fractionalScaleManager =
        Bind<wp_fractional_scale_manager_v1>(registry, name, wp_fractional_scale_manager_v1_interface, 1);
  } else if (which == wl_output_interface.name) {
    self.outputs_.BindOutput(registry, name, version);
  } else if (which == wl_seat_interface.name) {
    self.events_.SeatOffered(registry, name, version);
  }
}

void WaylandConnection::GlobalRemove(void* data, wl_registry* /*registry*/, std::uint32_t name) {
  auto& self = *static_cast<WaylandConnection*>(data);
  wl_output* output = self.outputs_.Remove(name);
  if (output == nullptr) return;
  self.events_.OutputGone(output);
  wl_output_destroy(output);
  self.events_.OutputScaleChanged();
}

void WaylandConnection::RequireGlobals() const {
  std::string missing;
  for (const auto& [present, interface] : {std::pair{globals_.compositor != nullptr, "wl_compositor"},
                                           {globals_.subcompositor != nullptr, "wl_subcompositor"},
                                           {globals_.shm != nullptr, "wl_shm"},
                                           {globals_.xdg.wmBase != 0, "xdg_wm_base"}}) {
    if (!present) missing += (missing.empty() ? "" : ", ") + std::string(interface);
  }
  if (!missing.empty()) throw Exception("the Wayland compositor \"" + displayName_ + "\" lacks " + missing);
}

std::unique_ptr<Shell> WaylandConnection::OpenShell() {
  // libdecor reads and dispatches the display's default queue, which is the host's.
  if (queue_ != nullptr) return MakeXdgShell(registry_.get(), globals_.xdg);
  try {
    return MakeDecorShell(display_);
  } catch (const Exception& missing) {
    WriteDiagnostic(std::string("wayland: ") + missing.what() +
                    (globals_.xdg.decorationManager != 0 ? "; the compositor decorates the windows"
                                                         : "; the windows have no decorations"));
    return MakeXdgShell(registry_.get(), globals_.xdg);
  }
}

void WaylandConnection::Flush() {
  // A full socket (EAGAIN) is flushed again before the loop sleeps; anything else is fatal.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) ConnectionLost();
}

bool WaylandConnection::PrepareRead() {
  return (queue_ != nullptr ? wl_display_prepare_read_queue(display_, queue_.get())
                            : wl_display_prepare_read(display_)) == 0;
}

bool WaylandConnection::EventsQueued() {
  if (!PrepareRead()) return true;
  wl_display_cancel_read(display_);
  return false;
}

void WaylandConnection::DispatchQueued() {
  const int dispatched = queue_ != nullptr ? wl_display_dispatch_queue_pending(display_, queue_.get())
                                           : wl_display_dispatch_pending(display_);
  if (dispatched < 0) ConnectionLost();
}

void WaylandConnection::ConnectionLost() {
  const int error = wl_display_get_error(display_);
  if (error == EPROTO) {
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
    WriteDiagnostic("Wayland protocol error " + std::to_string(code) + " on " +
                    (interface != nullptr ? interface->name : "an unknown object") + " " + std::to_string(id) +
                    ", display \"" + displayName_ + "\"");
  } else {
    WriteDiagnostic("lost the connection to Wayland display \"" + displayName_ + "\" (" +
                    std::strerror(error != 0 ? error : EPIPE) + ")");
  }
  std::_Exit(1);
}

}  // namespace plat::wayland
