// Top-level windows: an xdg-shell toplevel through libdecor while the window is shown, with
// its title, application id, size limits, state and full screen; the compositor's configure
// (the size it asks for, the first paint) and close request.
#include <algorithm>

#include "DecorLibrary.h"
#include "WaylandBackend.h"

namespace plat::wayland {
namespace {

WaylandWindow& Of(void* data) { return *static_cast<WaylandWindow*>(data); }

libdecor_frame_interface FrameListener() {
  libdecor_frame_interface listener{};
  listener.configure = [](libdecor_frame* frame, libdecor_configuration* configuration, void* data) {
    Of(data).backend->Configured(Of(data), frame, configuration);
  };
  listener.close = [](libdecor_frame* /*frame*/, void* data) { Of(data).backend->CloseRequestedBy(Of(data)); };
  listener.commit = [](libdecor_frame* /*frame*/, void* data) { Of(data).backend->DecorationsDrawn(Of(data)); };
  listener.dismiss_popup = [](libdecor_frame* /*frame*/, const char* /*seat*/, void* /*data*/) {};
  return listener;
}
libdecor_frame_interface kFrameListener = FrameListener();

}  // namespace

void WaylandBackend::MapTopLevel(WaylandWindow& window) {
  if (window.frame != nullptr) return;
  window.frame = libdecor_decorate(decor_, window.surface, &kFrameListener, &window);
  libdecor_frame_set_title(window.frame, window.caption.c_str());
  libdecor_frame_set_app_id(window.frame, appId_.c_str());
  // Without a sizing border the window keeps the size the program gives it.
  if ((window.style & WS_THICKFRAME) == 0) {
    libdecor_frame_unset_capabilities(window.frame, LIBDECOR_ACTION_RESIZE);
    libdecor_frame_unset_capabilities(window.frame, LIBDECOR_ACTION_FULLSCREEN);
  }
  if ((window.style & WS_MINIMIZEBOX) == 0) libdecor_frame_unset_capabilities(window.frame, LIBDECOR_ACTION_MINIMIZE);
  SetSizeLimits(window);
  libdecor_frame_map(window.frame);
  AskState(window);
  Flush();
}

// What the program asked for reaches the compositor; xdg-shell tells of no window that is
// minimised, so a minimised window cannot be asked back, and none of it is reported.
void WaylandBackend::AskState(WaylandWindow& window) {
  if (window.state == wsMaximized) {
    libdecor_frame_set_maximized(window.frame);
  } else {
    libdecor_frame_unset_maximized(window.frame);
  }
  if (window.state == wsMinimized) libdecor_frame_set_minimized(window.frame);
  if (window.fullScreen) libdecor_frame_set_fullscreen(window.frame, nullptr);
}

void WaylandBackend::StateRequested(core::WindowRecord& record) {
  auto& window = static_cast<WaylandWindow&>(record);
  if (window.frame == nullptr) return;  // asked for when it is shown
  AskState(window);
  Flush();
}

// The compositor gives a window in full screen the output's size; leaving it, the window
// takes back its bounds at once, which the next configure keeps unless it asks for another.
void WaylandBackend::FullScreenRequested(core::WindowRecord& record) {
  auto& window = static_cast<WaylandWindow&>(record);
  if (!window.fullScreen) {
    const TBounds to = window.restoreBounds;
    MovedBySystem(window, to.Left, to.Top, to.Width, to.Height);
    MoveWindow(window);
  }
  if (window.frame == nullptr) return;
  if (window.fullScreen) {
    libdecor_frame_set_fullscreen(window.frame, nullptr);
  } else {
    libdecor_frame_unset_fullscreen(window.frame);
  }
  Flush();
}

void WaylandBackend::UnmapTopLevel(WaylandWindow& window) {
  if (window.frame == nullptr) return;
  libdecor_frame_unref(window.frame);
  window.frame = nullptr;
  window.configured = false;
  window.shown = false;
  window.hasPicture = false;
  GatherTree(window);
  // The surface loses its role and its picture; showing it again starts afresh.
  wl_surface_attach(window.surface, nullptr, 0, 0);
  wl_surface_commit(window.surface);
  Flush();
}

// The limits that the window's content keeps while the user resizes it: the size itself for
// a window without a sizing frame, else the class library's Constraints.
void WaylandBackend::SetSizeLimits(WaylandWindow& window) {
  if (window.frame == nullptr) return;
  if ((window.style & WS_THICKFRAME) == 0) {
    const int width = Logical(window, window.width);
    const int height = Logical(window, window.height);
    libdecor_frame_set_min_content_size(window.frame, width, height);
    libdecor_frame_set_max_content_size(window.frame, width, height);
    return;
  }
  // 0 bounds nothing, on either side.
  libdecor_frame_set_min_content_size(window.frame, Logical(window, window.minimum.cx),
                                      Logical(window, window.minimum.cy));
  libdecor_frame_set_max_content_size(window.frame, Logical(window, window.maximum.cx),
                                      Logical(window, window.maximum.cy));
}

void WaylandBackend::ConstraintsChanged(core::WindowRecord& window) {
  auto& w = static_cast<WaylandWindow&>(window);
  SetSizeLimits(w);
  if (w.frame != nullptr) Flush();
}

void WaylandBackend::Configured(WaylandWindow& window, libdecor_frame* frame, libdecor_configuration* configuration) {
  int width = 0;
  int height = 0;
  // The compositor may leave the size to the program (0 by 0), which keeps its own.
  const bool asked = libdecor_configuration_get_content_size(configuration, frame, &width, &height);
  if (!asked || width <= 0 || height <= 0) {
    width = Logical(window, window.width);
    height = Logical(window, window.height);
  }
  // A window in full screen covers the output, whose place a client is not told: the origin
  // of the screen stands for it.
  libdecor_window_state windowState = LIBDECOR_WINDOW_STATE_NONE;
  libdecor_configuration_get_window_state(configuration, &windowState);
  const bool full = (windowState & LIBDECOR_WINDOW_STATE_FULLSCREEN) != 0;
  // A new size shows only once the views have their frames at it.
  const double scale = ScaleOf(window);
  const int pixelWidth = static_cast<int>(width * scale + 0.5);
  const int pixelHeight = static_cast<int>(height * scale + 0.5);
  if (asked && (pixelWidth != window.width || pixelHeight != window.height)) GatherTree(window);
  libdecor_state* state = libdecor_state_new(width, height);
  libdecor_frame_commit(frame, state, configuration);
  libdecor_state_free(state);
  const bool activationOnly =
      window.configured && (windowState ^ window.configuredState) == LIBDECOR_WINDOW_STATE_ACTIVE;
  window.configured = true;
  window.configuredState = windowState;
  window.shown = true;
  if (asked) MovedBySystem(window, full ? 0 : window.x, full ? 0 : window.y, pixelWidth, pixelHeight);
  // A configure asks for a new frame of the window: the first one shows it, as an expose. The
  // seat's keyboard coming or going changes only the decorations, which libdecor draws itself,
  // as activation repaints only the frame on Win32; a size that changed with it has been
  // invalidated by the move. Those decorations, and the configure's acknowledgement, show
  // with the window's next commit, which no paint makes then.
  if (!activationOnly) {
    InvalidateTree(window.handle);
  } else if (!HoldsBack(window)) {
    wl_surface_commit(window.surface);
    Flush();
  }
}

// The program resized the window: the frame and its limits take the new size.
void WaylandBackend::CommitContentSize(WaylandWindow& window) {
  if (window.frame == nullptr || !window.configured) return;
  SetSizeLimits(window);
  libdecor_state* state = libdecor_state_new(Logical(window, window.width), Logical(window, window.height));
  libdecor_frame_commit(window.frame, state, nullptr);
  libdecor_state_free(state);
}

}  // namespace plat::wayland
