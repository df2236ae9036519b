// A top-level window's role, behind one interface: xdg-shell through libdecor (which draws
// decorations where the compositor draws none), or, where libdecor is missing, xdg-shell
// spoken here, with the compositor's decorations (xdg-decoration) where it offers them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_surface;

namespace plat::wayland {

// The states a configure reports, as bits.
enum ShellState : unsigned {
  kShellActive = 1U << 0,
  kShellMaximized = 1U << 1,
  kShellFullScreen = 1U << 2,
  kShellTiledLeft = 1U << 3,
  kShellTiledRight = 1U << 4,
  kShellTiledTop = 1U << 5,
  kShellTiledBottom = 1U << 6,
};

// What the compositor asks of a window in a configure.
struct ShellConfigure {
  bool sized = false;  // it asks for a content size; otherwise the window keeps its own
  int width = 0;       // the content size, in logical pixels
  int height = 0;
  unsigned states = 0;  // ShellState bits
};

// What a window's role tells its owner.
class ShellEvents {
 public:
  // The owner answers with ShellFrame::Commit before it returns.
  virtual void Configure(const ShellConfigure& configure) = 0;
  virtual void Close() = 0;
  // The decorations were drawn and show with the window's next commit.
  virtual void DecorationsDrawn() = 0;

 protected:
  ~ShellEvents() = default;
};

// What the user may do to a window through its decorations.
enum class ShellAction { kResize, kFullScreen, kMinimize };

// A top-level window's role, from its mapping to its destruction.
class ShellFrame {
 public:
  virtual ~ShellFrame() = default;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetAppId(const std::string& appId) = 0;
  virtual void Forbid(ShellAction action) = 0;
  // Logical content sizes; 0 bounds nothing.
  virtual void SetMinSize(int width, int height) = 0;
  virtual void SetMaxSize(int width, int height) = 0;
  // Commits the surface without a picture, which asks the compositor for the first configure.
  virtual void Map() = 0;
  virtual void SetMaximized(bool maximized) = 0;
  virtual void Minimize() = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  // The content's logical size: in a configure, its acknowledgement too.
  virtual void Commit(int width, int height) = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // The role of a top-level window on `surface`, whose events go to `events`.
  [[nodiscard]] virtual std::unique_ptr<ShellFrame> Decorate(wl_surface* surface, ShellEvents& events) = 0;
};

// libdecor's; raises Exception "libdecor-0.so.0 not found" when the library is missing.
std::unique_ptr<Shell> MakeDecorShell(wl_display* display);

// The compositor's globals that xdg-shell spoken here binds: their names in the registry (0
// for one that is absent) and versions.
struct XdgGlobals {
  std::uint32_t wmBase = 0;
  std::uint32_t wmBaseVersion = 0;
  std::uint32_t decorationManager = 0;
};
std::unique_ptr<Shell> MakeXdgShell(wl_registry* registry, const XdgGlobals& globals);

}  // namespace plat::wayland
