// The Wayland backend's connection to the compositor: the display, the globals that windows
// make their objects with, the outputs, the top-level windows' shell, EGL on the display and
// the program's name for the desktop; what every window of the backend shares.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ClientLibrary.h"
#include "WaylandEgl.h"
#include "WaylandOutputs.h"
#include "WaylandShell.h"

struct wp_viewporter;
struct wp_fractional_scale_manager_v1;

namespace plat::wayland {

// The compositor's globals that the windows use; nullptr for one it lacks (the connection
// requires the first three).
struct Globals {
  wl_compositor* compositor = nullptr;
  wl_subcompositor* subcompositor = nullptr;
  wl_shm* shm = nullptr;
  wp_viewporter* viewporter = nullptr;
  wp_fractional_scale_manager_v1* fractionalScaleManager = nullptr;
  XdgGlobals xdg;  // bound by xdg-shell spoken here; libdecor binds its own

  Globals() = default;
  ~Globals();
  Globals(const Globals&) = delete;
  Globals& operator=(const Globals&) = delete;
};

// What the connection hears that belongs to the rest of the backend, as the compositor sends it.
class ConnectionEvents : public OutputEvents {
 public:
  virtual void SeatOffered(wl_registry* registry, std::uint32_t name, std::uint32_t version) = 0;
  // The output went; the windows forget it before it is destroyed.
  virtual void OutputGone(wl_output* output) = 0;

 protected:
  ~ConnectionEvents() = default;
};

class WaylandConnection {
 public:
  // Connects to the compositor that WAYLAND_DISPLAY names (libwayland's default when unset),
  // which goes with the connection; raises Exception saying why when XDG_RUNTIME_DIR is
  // needed and not set, the connection fails, or the compositor lacks what the constructor
  // requires.
  static std::unique_ptr<WaylandConnection> Open(ConnectionEvents& events);
  // On a host toolkit's `display`, which stays the host's: everything the connection binds
  // is on an event queue of its own, so that the host's dispatch and ours never take each
  // other's events, and the shell is xdg-shell spoken here (libdecor would work on the
  // host's queue). Raises what Open raises but for the connection itself.
  static std::unique_ptr<WaylandConnection> OnHostDisplay(wl_display* display, ConnectionEvents& events);
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  [[nodiscard]] wl_display* Display() const { return display_; }
  [[nodiscard]] const Globals& Bound() const { return globals_; }
  [[nodiscard]] const Outputs& Screen() const { return outputs_; }
  [[nodiscard]] Shell& TopLevelShell() const { return *shell_; }
  [[nodiscard]] Egl& EglDisplay() const { return *egl_; }
  [[nodiscard]] const std::string& AppId() const { return appId_; }

  // Whether the display is a host's (OnHostDisplay).
  [[nodiscard]] bool Hosted() const { return queue_ != nullptr; }

  // Sends the requests made; a full socket waits for the loop's next flush.
  void Flush();
  // Our queue's share of wl_display_prepare_read: false while events wait in it.
  [[nodiscard]] bool PrepareRead();
  // Events wait in our queue, read from the socket by someone else.
  [[nodiscard]] bool EventsQueued();
  void DispatchQueued();
  // Ends the process with status 1 and one line: the connection is gone or the compositor
  // sent a protocol error, after which nothing on the connection works.
  [[noreturn]] void ConnectionLost();

  // What the registry reports, in the order the compositor sends it.
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);

 private:
  struct Disconnect {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
  };
  struct DestroyQueue {
    void operator()(wl_event_queue* queue) const { wl_event_queue_destroy(queue); }
  };
  struct DestroyRegistry {
    void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
  };

  // Binds the globals on `display` (owned by `owned` when Open connected it, else a host's
  // on `queue`) and the shell; `name` is the display's in messages. Raises Exception when
  // the compositor lacks wl_compositor, wl_subcompositor, wl_shm or xdg_wm_base, or EGL
  // cannot start on the display.
  WaylandConnection(wl_display* display, std::unique_ptr<wl_display, Disconnect> owned,
                    std::unique_ptr<wl_event_queue, DestroyQueue> queue, std::string name, ConnectionEvents& events);
  [[nodiscard]] wl_registry* GetRegistry();
  void Roundtrip();
  void RequireGlobals() const;
  // libdecor's shell, else xdg-shell spoken here, which is said once.
  [[nodiscard]] std::unique_ptr<Shell> OpenShell();

  // Declared in the order of their making: they go in reverse, the display last, and the
  // queue after every object on it.
  std::unique_ptr<wl_display, Disconnect> ownDisplay_;  // set when Open connected it
  wl_display* display_;
  std::unique_ptr<wl_event_queue, DestroyQueue> queue_;  // on a host's display; else the default
  std::string displayName_;
  ConnectionEvents& events_;
  std::unique_ptr<wl_registry, DestroyRegistry> registry_;
  Globals globals_;
  Outputs outputs_;
  std::unique_ptr<Egl> egl_;
  std::unique_ptr<Shell> shell_;
  std::string appId_;
};

}  // namespace plat::wayland
