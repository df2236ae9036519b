// Top-level windows where libdecor is missing: xdg-shell spoken here, with the compositor's
// decorations where it offers xdg-decoration, and none where it does not. A client cannot
// take actions away from the compositor's own decorations or shortcuts: a window without a
// sizing border keeps its size through its size limits alone.
#include <algorithm>
#include <span>

#include "ClientLibrary.h"
#include "WaylandShell.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace plat::wayland {
namespace {

unsigned StatesOf(const wl_array* states) {
  unsigned bits = 0;
  const std::span values(static_cast<const std::uint32_t*>(states->data), states->size / sizeof(std::uint32_t));
  for (const std::uint32_t state : values) {
    switch (state) {
      case XDG_TOPLEVEL_STATE_ACTIVATED:
        bits |= kShellActive;
        break;
      case XDG_TOPLEVEL_STATE_MAXIMIZED:
        bits |= kShellMaximized;
        break;
      case XDG_TOPLEVEL_STATE_FULLSCREEN:
        bits |= kShellFullScreen;
        break;
      case XDG_TOPLEVEL_STATE_TILED_LEFT:
        bits |= kShellTiledLeft;
        break;
      case XDG_TOPLEVEL_STATE_TILED_RIGHT:
        bits |= kShellTiledRight;
        break;
      case XDG_TOPLEVEL_STATE_TILED_TOP:
        bits |= kShellTiledTop;
        break;
      case XDG_TOPLEVEL_STATE_TILED_BOTTOM:
        bits |= kShellTiledBottom;
        break;
      default:
        break;
    }
  }
  return bits;
}

class XdgFrame final : public ShellFrame {
 public:
  XdgFrame(xdg_wm_base* wmBase, zxdg_decoration_manager_v1* decorations, wl_surface* surface, ShellEvents& events)
      : events_(events),
        surface_(surface),
        xdgSurface_(xdg_wm_base_get_xdg_surface(wmBase, surface)),
        toplevel_(xdg_surface_get_toplevel(xdgSurface_)) {
    xdg_surface_add_listener(xdgSurface_, &kSurfaceListener, this);
    xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
    if (decorations != nullptr) {
      decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(decorations, toplevel_);
      zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
  }
  // The decoration goes before its toplevel, and the toplevel before its surface's role.
  ~XdgFrame() override {
    if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
    xdg_toplevel_destroy(toplevel_);
    xdg_surface_destroy(xdgSurface_);
  }
  XdgFrame(const XdgFrame&) = delete;
  XdgFrame& operator=(const XdgFrame&) = delete;

  void SetTitle(const std::string& title) override { xdg_toplevel_set_title(toplevel_, title.c_str()); }
  void SetAppId(const std::string& appId) override { xdg_toplevel_set_app_id(toplevel_, appId.c_str()); }
  void Forbid(ShellAction /*action*/) override {}
  void SetMinSize(int width, int height) override { xdg_toplevel_set_min_size(toplevel_, width, height); }
  void SetMaxSize(int width, int height) override { xdg_toplevel_set_max_size(toplevel_, width, height); }
  void Map() override { wl_surface_commit(surface_); }
  void SetMaximized(bool maximized) override {
    if (maximized) {
      xdg_toplevel_set_maximized(toplevel_);
    } else {
      xdg_toplevel_unset_maximized(toplevel_);
    }
  }
  void Minimize() override { xdg_toplevel_set_minimized(toplevel_); }
  void SetFullScreen(bool fullScreen) override {
    if (fullScreen) {
      xdg_toplevel_set_fullscreen(toplevel_, nullptr);
    } else {
      xdg_toplevel_unset_fullscreen(toplevel_);
    }
  }
  // The content is the window's geometry, whatever its children reach beyond it: there are no
  // decorations of its own.
  void Commit(int width, int height) override {
    xdg_surface_set_window_geometry(xdgSurface_, 0, 0, width, height);
    if (!answering_) return;
    xdg_surface_ack_configure(xdgSurface_, serial_);
    answering_ = false;
  }

 private:
  static XdgFrame& Of(void* data) { return *static_cast<XdgFrame*>(data); }
  // A configure is the toplevel's events followed by the surface's, whose serial it answers.
  void Configured(std::uint32_t serial) {
    serial_ = serial;
    answering_ = true;
    events_.Configure(pending_);
    answering_ = false;
  }

  static const xdg_surface_listener kSurfaceListener;
  static const xdg_toplevel_listener kToplevelListener;

  ShellEvents& events_;
  wl_surface* surface_;
  xdg_surface* xdgSurface_;
  xdg_toplevel* toplevel_;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  ShellConfigure pending_;
  std::uint32_t serial_ = 0;
  bool answering_ = false;  // in a configure that has not been acknowledged yet
};

const xdg_surface_listener XdgFrame::kSurfaceListener = {
    .configure = [](void* data, xdg_surface* /*surface*/, std::uint32_t serial) { Of(data).Configured(serial); },
};

const xdg_toplevel_listener XdgFrame::kToplevelListener = {
    .configure =
        [](void* data, xdg_toplevel* /*toplevel*/, std::int32_t width, std::int32_t height, wl_array* states) {
          // 0 by 0 leaves the size to the window.
          Of(data).pending_ = ShellConfigure{width > 0 && height > 0, width, height, StatesOf(states)};
        },
    .close = [](void* data, xdg_toplevel* /*toplevel*/) { Of(data).events_.Close(); },
    .configure_bounds = [](void* /*data*/, xdg_toplevel* /*toplevel*/, std::int32_t /*width*/,
                           std::int32_t /*height*/) {},
    .wm_capabilities = [](void* /*data*/, xdg_toplevel* /*toplevel*/, wl_array* /*capabilities*/) {},
};

// The compositor pings to learn whether the client is alive; a client that does not answer is
// shown as not responding.
const xdg_wm_base_listener kWmBaseListener = {
    .ping = [](void* /*data*/, xdg_wm_base* wmBase, std::uint32_t serial) { xdg_wm_base_pong(wmBase, serial); },
};

class XdgShell final : public Shell {
 public:
  XdgShell(wl_registry* registry, const XdgGlobals& globals)
      : wmBase_(static_cast<xdg_wm_base*>(
            wl_registry_bind(registry, globals.wmBase, &xdg_wm_base_interface, std::min(globals.wmBaseVersion, 2U)))) {
    xdg_wm_base_add_listener(wmBase_, &kWmBaseListener, nullptr);
    if (globals.decorationManager != 0) {
      decorations_ = static_cast<zxdg_decoration_manager_v1*>(
          wl_registry_bind(registry, globals.decorationManager, &zxdg_decoration_manager_v1_interface, 1));
    }
  }
  ~XdgShell() override {
    if (decorations_ != nullptr) zxdg_decoration_manager_v1_destroy(decorations_);
    xdg_wm_base_destroy(wmBase_);
  }
  XdgShell(const XdgShell&) = delete;
  XdgShell& operator=(const XdgShell&) = delete;

  std::unique_ptr<ShellFrame> Decorate(wl_surface* surface, ShellEvents& events) override {
    return std::make_unique<XdgFrame>(wmBase_, decorations_, surface, events);
  }

 private:
  xdg_wm_base* wmBase_;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
};

}  // namespace

std::unique_ptr<Shell> MakeXdgShell(wl_registry* registry, const XdgGlobals& globals) {
  return std::make_unique<XdgShell>(registry, globals);
}

}  // namespace plat::wayland
