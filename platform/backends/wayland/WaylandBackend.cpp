// The Wayland backend's connection: connecting, the globals it binds, tearing down, a lost
// connection, and the lookups that every topic of the backend shares.
#include "WaylandBackend.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "WaylandLibraries.h"
#include "fractional-scale-v1-client-protocol.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"
#include "viewporter-client-protocol.h"

namespace plat::wayland {
namespace {

const wl_registry_listener kRegistryListener = {
    .global = &WaylandBackend::Global,
    .global_remove = &WaylandBackend::GlobalRemove,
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

std::unique_ptr<Backend> Open() { return std::make_unique<WaylandBackend>(); }

WaylandBackend::WaylandBackend() : appId_(ProgramName()) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') throw EWindowSystemAbsent("no Wayland display (WAYLAND_DISPLAY is not set)");
  displayName_ = name;
  // Only where a compositor is named: elsewhere a missing library is no reason worth giving.
  OpenLibraries();
  input_ = std::make_unique<Input>(*this);
  // libwayland would say so on standard error itself, past the one channel of diagnostics.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (name[0] != '/' && (runtime == nullptr || *runtime == '\0')) {
    throw Exception("cannot connect to Wayland display \"" + displayName_ + "\" (XDG_RUNTIME_DIR is not set)");
  }
  // Before the connection: a missing library then leaves nothing to undo.
  egl::OpenEgl();
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) {
    throw Exception("cannot connect to Wayland display \"" + displayName_ + "\" (" + std::strerror(errno) + ")");
  }
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  // The globals, then what binding them sent (the outputs' scales).
  wl_display_roundtrip(display_);
  wl_display_roundtrip(display_);
  try {
    RequireGlobals();
    egl_ = std::make_unique<Egl>(display_);
    gl_.Open(egl_->Display());
  } catch (...) {
    wl_display_disconnect(display_);
    throw;
  }
  shell_ = OpenShell();
}

WaylandBackend::~WaylandBackend() {
  gl_.DestroyContexts();
  for (core::WindowRecord* window : Windows().InCreationOrder()) ReleaseWindow(*window);
  shell_.reset();
  egl_.reset();
  input_.reset();
  for (const auto& [output, state] : outputs_) wl_output_destroy(output);
  if (fractionalScaleManager_ != nullptr) wp_fractional_scale_manager_v1_destroy(fractionalScaleManager_);
  if (viewporter_ != nullptr) wp_viewporter_destroy(viewporter_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (subcompositor_ != nullptr) wl_subcompositor_destroy(subcompositor_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void WaylandBackend::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                            std::uint32_t version) {
  auto& self = *static_cast<WaylandBackend*>(data);
  const std::string_view which = interface;
  if (which == wl_compositor_interface.name) {
    self.compositor_ = Bind<wl_compositor>(registry, name, wl_compositor_interface, std::min(version, 4U));
  } else if (which == wl_subcompositor_interface.name) {
    self.subcompositor_ = Bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, 1);
  } else if (which == wl_shm_interface.name) {
    self.shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, 1);
  } else if (which == "xdg_wm_base") {
    self.xdg_.wmBase = name;
    self.xdg_.wmBaseVersion = version;
  } else if (which == "zxdg_decoration_manager_v1") {
    self.xdg_.decorationManager = name;
  } else if (which == wp_viewporter_interface.name) {
    self.viewporter_ = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, 1);
  } else if (which == wp_fractional_scale_manager_v1_interface.name) {
    self.fractionalScaleManager_ =
        Bind<wp_fractional_scale_manager_v1>(registry, name, wp_fractional_scale_manager_v1_interface, 1);
  } else if (which == wl_output_interface.name) {
    self.BindOutput(name, version);
  } else if (which == wl_seat_interface.name) {
    self.input_->BindSeat(registry, name, version);
  }
}

void WaylandBackend::GlobalRemove(void* data, wl_registry* /*registry*/, std::uint32_t name) {
  auto& self = *static_cast<WaylandBackend*>(data);
  const auto it = self.outputNames_.find(name);
  if (it == self.outputNames_.end()) return;
  wl_output* output = it->second;
  self.outputNames_.erase(it);
  self.OutputGone(output);
}

void WaylandBackend::RequireGlobals() const {
  std::string missing;
  for (const auto& [present, interface] : {std::pair{compositor_ != nullptr, "wl_compositor"},
                                           {subcompositor_ != nullptr, "wl_subcompositor"},
                                           {shm_ != nullptr, "wl_shm"},
                                           {xdg_.wmBase != 0, "xdg_wm_base"}}) {
    if (!present) missing += (missing.empty() ? "" : ", ") + std::string(interface);
  }
  if (!missing.empty()) throw Exception("the Wayland compositor \"" + displayName_ + "\" lacks " + missing);
}

std::unique_ptr<Shell> WaylandBackend::OpenShell() {
  try {
    return MakeDecorShell(display_);
  } catch (const Exception& missing) {
    WriteDiagnostic(
        std::string("wayland: ") + missing.what() +
        (xdg_.decorationManager != 0 ? "; the compositor decorates the windows" : "; the windows have no decorations"));
    return MakeXdgShell(registry_, xdg_);
  }
}

void WaylandBackend::ConnectionLost() {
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

WaylandWindow* WaylandBackend::FindWindow(HWND handle) const {
  return static_cast<WaylandWindow*>(Windows().Find(handle));
}

WaylandWindow& WaylandBackend::TopLevelOf(WaylandWindow& window) const {
  WaylandWindow* top = &window;
  while (top->parent != 0) top = FindWindow(top->parent);
  return *top;
}

}  // namespace plat::wayland
