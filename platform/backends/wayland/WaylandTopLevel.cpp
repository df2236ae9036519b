// Top-level windows: an xdg-shell toplevel (the shell's role) while the window is shown, with
// its title, application id, size limits, state and full screen; the compositor's configure
// (the size it asks for, the first paint) and close request.
#include <algorithm>

#include "WaylandBackend.h"

namespace plat::wayland {

void WaylandWindow::Close() { backend->QueueClose(handle); }

void WaylandWindow::DecorationsDrawn() {
  if (!HoldsBack(*this)) wl_surface_commit(surface);
}

void MapTopLevel(WaylandWindow& window) {
  if (window.frame != nullptr) return;
  WaylandConnection& connection = window.backend->Connection();
  window.frame = connection.TopLevelShell().Decorate(window.surface, window);
  window.frame->SetTitle(window.caption);
  window.frame->SetAppId(connection.AppId());
  // Without a sizing border the window keeps the size the program gives it.
  if ((window.style & WS_THICKFRAME) == 0) {
    window.frame->Forbid(ShellAction::kResize);
    window.frame->Forbid(ShellAction::kFullScreen);
  }
  if ((window.style & WS_MINIMIZEBOX) == 0) window.frame->Forbid(ShellAction::kMinimize);
  SetSizeLimits(window);
  window.frame->Map();
  AskState(window);
  connection.Flush();
}

// What the program asked for reaches the compositor; xdg-shell tells of no window that is
// minimised, so a minimised window cannot be asked back, and none of it is reported.
void AskState(WaylandWindow& window) {
  window.frame->SetMaximized(window.state == wsMaximized);
  if (window.state == wsMinimized) window.frame->Minimize();
  if (window.fullScreen) window.frame->SetFullScreen(true);
}

void WaylandBackend::StateRequested(core::WindowRecord& record) {
  auto& window = static_cast<WaylandWindow&>(record);
  if (window.frame == nullptr) return;  // asked for when it is shown
  AskState(window);
  connection_->Flush();
}

// The compositor gives a window in full screen the output's size; leaving it, the window
// takes back its bounds at once, which the next configure keeps unless it asks for another.
void WaylandBackend::FullScreenRequested(core::WindowRecord& window) {
  FullScreenAsked(static_cast<WaylandWindow&>(window));
}

void FullScreenAsked(WaylandWindow& window) {
  if (!window.fullScreen) {
    const TBounds to = window.restoreBounds;
    window.backend->MovedBySystem(window, to.Left, to.Top, to.Width, to.Height);
    Moved(window);
  }
  if (window.frame == nullptr) return;
  window.frame->SetFullScreen(window.fullScreen);
  window.backend->Connection().Flush();
}

void SetTitle(WaylandWindow& window, std::string_view text) {
  if (window.parent != 0) return;
  window.caption = text;
  if (window.frame == nullptr) return;
  window.frame->SetTitle(window.caption);
  // At once, not with the next frame: the desktop shows the title, and finds windows by it.
  window.backend->Connection().Flush();
}

void UnmapTopLevel(WaylandWindow& window) {
  if (window.frame == nullptr) return;
  window.frame.reset();
  window.configured = false;
  window.shown = false;
  window.hasPicture = false;
  GatherTree(window);
  // The surface loses its role and its picture; showing it again starts afresh.
  wl_surface_attach(window.surface, nullptr, 0, 0);
  wl_surface_commit(window.surface);
  window.backend->Connection().Flush();
}

// The limits that the window's content keeps while the user resizes it: the size itself for
// a window without a sizing frame, else the class library's Constraints.
void SetSizeLimits(WaylandWindow& window) {
  if (window.frame == nullptr) return;
  if ((window.style & WS_THICKFRAME) == 0) {
    const int width = Logical(window, window.width);
    const int height = Logical(window, window.height);
    window.frame->SetMinSize(width, height);
    window.frame->SetMaxSize(width, height);
    return;
  }
  // 0 bounds nothing, on either side.
  window.frame->SetMinSize(Logical(window, window.minimum.cx), Logical(window, window.minimum.cy));
  window.frame->SetMaxSize(Logical(window, window.maximum.cx), Logical(window, window.maximum.cy));
}

void WaylandBackend::ConstraintsChanged(core::WindowRecord& window) {
  auto& w = static_cast<WaylandWindow&>(window);
  SetSizeLimits(w);
  if (w.frame != nullptr) connection_->Flush();
}

void WaylandWindow::Configure(const ShellConfigure& configure) {
  WaylandWindow& window = *this;
  int width = configure.width;
  int height = configure.height;
  // The compositor may leave the size to the program (0 by 0), which keeps its own.
  const bool asked = configure.sized;
  if (!asked || width <= 0 || height <= 0) {
    width = Logical(window, window.width);
    height = Logical(window, window.height);
  }
  // A window in full screen covers the output, whose place a client is not told: the origin
  // of the screen stands for it.
  const unsigned states = configure.states;
  const bool full = (states & kShellFullScreen) != 0;
  // A new size shows only once the views have their frames at it.
  const double scale = ScaleOf(window);
  const int pixelWidth = static_cast<int>(width * scale + 0.5);
  const int pixelHeight = static_cast<int>(height * scale + 0.5);
  if (asked && (pixelWidth != window.width || pixelHeight != window.height)) GatherTree(window);
  window.frame->Commit(width, height);
  const bool activationOnly = window.configured && (states ^ window.configuredStates) == kShellActive;
  window.configured = true;
  window.configuredStates = states;
  window.shown = true;
  if (asked) backend->MovedBySystem(window, full ? 0 : window.x, full ? 0 : window.y, pixelWidth, pixelHeight);
  // A configure asks for a new frame of the window: the first one shows it, as an expose. The
  // seat's keyboard coming or going changes only the decorations, which libdecor draws itself,
  // as activation repaints only the frame on Win32; a size that changed with it has been
  // invalidated by the move. Those decorations, and the configure's acknowledgement, show
  // with the window's next commit, which no paint makes then.
  if (!activationOnly) {
    backend->InvalidateTree(handle);
  } else if (!HoldsBack(window)) {
    wl_surface_commit(surface);
    backend->Connection().Flush();
  }
}

// The program resized the window: the frame and its limits take the new size.
void CommitContentSize(WaylandWindow& window) {
  if (window.frame == nullptr || !window.configured) return;
  SetSizeLimits(window);
  window.frame->Commit(Logical(window, window.width), Logical(window, window.height));
}

}  // namespace plat::wayland
