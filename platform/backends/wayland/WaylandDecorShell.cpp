// Top-level windows through libdecor: its frames, and the configuration that a configure
// hands over, kept while the owner answers it.
#include <string>
#include <utility>

#include "DecorLibrary.h"
#include "WaylandShell.h"
#include "platform/Diagnostics.h"

namespace plat::wayland {
namespace {

unsigned StatesOf(libdecor_window_state state) {
  unsigned states = 0;
  for (const auto& [from, to] : {std::pair{LIBDECOR_WINDOW_STATE_ACTIVE, kShellActive},
                                 {LIBDECOR_WINDOW_STATE_MAXIMIZED, kShellMaximized},
                                 {LIBDECOR_WINDOW_STATE_FULLSCREEN, kShellFullScreen},
                                 {LIBDECOR_WINDOW_STATE_TILED_LEFT, kShellTiledLeft},
                                 {LIBDECOR_WINDOW_STATE_TILED_RIGHT, kShellTiledRight},
                                 {LIBDECOR_WINDOW_STATE_TILED_TOP, kShellTiledTop},
                                 {LIBDECOR_WINDOW_STATE_TILED_BOTTOM, kShellTiledBottom}}) {
    if ((state & from) != 0) states |= to;
  }
  return states;
}

libdecor_capabilities CapabilityOf(ShellAction action) {
  switch (action) {
    case ShellAction::kResize:
      return LIBDECOR_ACTION_RESIZE;
    case ShellAction::kFullScreen:
      return LIBDECOR_ACTION_FULLSCREEN;
    case ShellAction::kMinimize:
      return LIBDECOR_ACTION_MINIMIZE;
  }
  return LIBDECOR_ACTION_MOVE;
}

class DecorFrame final : public ShellFrame {
 public:
  DecorFrame(libdecor* decor, wl_surface* surface, ShellEvents& events)
      : events_(events), frame_(libdecor_decorate(decor, surface, &kListener, this)) {}
  ~DecorFrame() override { libdecor_frame_unref(frame_); }
  DecorFrame(const DecorFrame&) = delete;
  DecorFrame& operator=(const DecorFrame&) = delete;

  void SetTitle(const std::string& title) override { libdecor_frame_set_title(frame_, title.c_str()); }
  void SetAppId(const std::string& appId) override { libdecor_frame_set_app_id(frame_, appId.c_str()); }
  void Forbid(ShellAction action) override { libdecor_frame_unset_capabilities(frame_, CapabilityOf(action)); }
  void SetMinSize(int width, int height) override { libdecor_frame_set_min_content_size(frame_, width, height); }
  void SetMaxSize(int width, int height) override { libdecor_frame_set_max_content_size(frame_, width, height); }
  void Map() override { libdecor_frame_map(frame_); }
  void SetMaximized(bool maximized) override {
    if (maximized) {
      libdecor_frame_set_maximized(frame_);
    } else {
      libdecor_frame_unset_maximized(frame_);
    }
  }
  void Minimize() override { libdecor_frame_set_minimized(frame_); }
  void SetFullScreen(bool fullScreen) override {
    if (fullScreen) {
      libdecor_frame_set_fullscreen(frame_, nullptr);
    } else {
      libdecor_frame_unset_fullscreen(frame_);
    }
  }
  void Commit(int width, int height) override {
    libdecor_state* state = libdecor_state_new(width, height);
    libdecor_frame_commit(frame_, state, configuration_);
    libdecor_state_free(state);
  }

 private:
  static DecorFrame& Of(void* data) { return *static_cast<DecorFrame*>(data); }
  void Configured(libdecor_configuration* configuration) {
    ShellConfigure configure;
    configure.sized =
        libdecor_configuration_get_content_size(configuration, frame_, &configure.width, &configure.height);
    libdecor_window_state state = LIBDECOR_WINDOW_STATE_NONE;
    libdecor_configuration_get_window_state(configuration, &state);
    configure.states = StatesOf(state);
    configuration_ = configuration;
    events_.Configure(configure);
    configuration_ = nullptr;
  }
  static libdecor_frame_interface Listener() {
    libdecor_frame_interface listener{};
    listener.configure = [](libdecor_frame* /*frame*/, libdecor_configuration* configuration, void* data) {
      Of(data).Configured(configuration);
    };
    listener.close = [](libdecor_frame* /*frame*/, void* data) { Of(data).events_.Close(); };
    listener.commit = [](libdecor_frame* /*frame*/, void* data) { Of(data).events_.DecorationsDrawn(); };
    listener.dismiss_popup = [](libdecor_frame* /*frame*/, const char* /*seat*/, void* /*data*/) {};
    return listener;
  }
  static libdecor_frame_interface kListener;

  ShellEvents& events_;
  libdecor_frame* frame_;
  libdecor_configuration* configuration_ = nullptr;  // while a configure is answered
};

libdecor_frame_interface DecorFrame::kListener = DecorFrame::Listener();

// libdecor reports an incompatible compositor or a configuration it cannot apply; either
// leaves the window without its frame, and the program goes on.
libdecor_interface DecorListener() {
  libdecor_interface listener{};
  listener.error = [](libdecor* /*context*/, libdecor_error /*error*/, const char* message) {
    WriteDiagnostic(std::string("decorations: ") + message);
  };
  return listener;
}
libdecor_interface kDecorListener = DecorListener();

class DecorShell final : public Shell {
 public:
  explicit DecorShell(wl_display* display) : decor_(libdecor_new(display, &kDecorListener)) {
    // libdecor's plugin finishes setting up in the replies to its first requests, and cannot
    // be torn down before it has.
    wl_display_roundtrip(display);
  }
  ~DecorShell() override {
    if (decor_ != nullptr) libdecor_unref(decor_);
  }
  DecorShell(const DecorShell&) = delete;
  DecorShell& operator=(const DecorShell&) = delete;

  std::unique_ptr<ShellFrame> Decorate(wl_surface* surface, ShellEvents& events) override {
    return std::make_unique<DecorFrame>(decor_, surface, events);
  }

 private:
  libdecor* decor_;
};

}  // namespace

std::unique_ptr<Shell> MakeDecorShell(wl_display* display) {
  (void)Decor();
  return std::make_unique<DecorShell>(display);
}

}  // namespace plat::wayland
