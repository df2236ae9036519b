// The scale of a window: the outputs a top-level window is on (their scales are the
// connection's, WaylandOutputs.h), the fractional scale the compositor prefers for it
// (wp_fractional_scale_v1, where offered), and what a scale does to a window's tree: buffers
// keep the screen's pixels, wp_viewporter shows them at the logical size. ScreenResolution
// gives the scale to the class library, and a top-level window whose scale changes tells its
// form as a change of resolution.
#include <algorithm>
#include <cmath>

#include "WaylandBackend.h"
#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"

namespace plat::wayland {
namespace {

WaylandWindow& Of(void* data) { return *static_cast<WaylandWindow*>(data); }

// A surface enters the output once for every binding of it on the connection; libdecor's
// own bindings are not the backend's, and tell nothing of the scale.
void EnteredOutput(WaylandWindow& window, wl_output* output) {
  if (!window.backend->Connection().Screen().Knows(output)) return;
  window.scale.outputs.insert(output);
  WindowScaleChanged(window);
}

const wl_surface_listener kSurfaceListener = {
    .enter = [](void* data, wl_surface* /*surface*/, wl_output* output) { EnteredOutput(Of(data), output); },
    .leave =
        [](void* data, wl_surface* /*surface*/, wl_output* output) {
          Of(data).scale.outputs.erase(output);
          WindowScaleChanged(Of(data));
        },
};

const wp_fractional_scale_v1_listener kFractionalListener = {
    .preferred_scale =
        [](void* data, wp_fractional_scale_v1* /*scale*/, std::uint32_t scale120) {
          Of(data).scale.preferredScale120 = scale120;
          WindowScaleChanged(Of(data));
        },
};

}  // namespace

void WaylandBackend::OutputGone(wl_output* output) {
  for (core::WindowRecord* record : Windows().InCreationOrder())
    static_cast<WaylandWindow*>(record)->scale.outputs.erase(output);
}

void WaylandBackend::OutputScaleChanged() {
  for (core::WindowRecord* record : Windows().InCreationOrder()) {
    if (record->parent == 0) WindowScaleChanged(*static_cast<WaylandWindow*>(record));
  }
}

// Without wp_viewporter a buffer cannot be shown at another size, so the scale stays 1.
double ScaleOf(const WaylandWindow& window) {
  const WaylandConnection& connection = window.backend->Connection();
  if (connection.Bound().viewporter == nullptr) return 1.0;
  const WaylandWindow* top = &window;
  while (top->parent != 0) top = window.backend->FindWindow(top->parent);
  if (top->scale.preferredScale120 != 0) return top->scale.preferredScale120 / 120.0;
  if (top->scale.outputs.empty()) return connection.Screen().ScreenScale();
  return connection.Screen().LargestScale(top->scale.outputs);
}

int Logical(const WaylandWindow& window, int pixels) { return static_cast<int>(std::lround(pixels / ScaleOf(window))); }

void WatchScale(WaylandWindow& window) {
  wl_surface_add_listener(window.surface, &kSurfaceListener, &window);
  wp_fractional_scale_manager_v1* manager = window.backend->Connection().Bound().fractionalScaleManager;
  if (manager == nullptr) return;
  window.scale.fractionalScale = wp_fractional_scale_manager_v1_get_fractional_scale(manager, window.surface);
  wp_fractional_scale_v1_add_listener(window.scale.fractionalScale, &kFractionalListener, &window);
}

// The window's buffer stays in the screen's pixels; its logical size follows the scale: by
// the buffer scale where the scale is whole and divides the size (the compositor then copies
// the pixels one to one), else by a viewport (which it filters).
void ApplyScale(WaylandWindow& window) {
  const double scale = ScaleOf(window);
  const int whole = static_cast<int>(scale);
  const bool exact = whole == scale && window.width % whole == 0 && window.height % whole == 0;
  const int bufferScale = exact ? whole : 1;
  if (bufferScale != window.scale.bufferScale) {
    wl_surface_set_buffer_scale(window.surface, bufferScale);
    window.scale.bufferScale = bufferScale;
  }
  if (exact && window.scale.viewport == nullptr) return;
  if (window.scale.viewport == nullptr)
    window.scale.viewport = wp_viewporter_get_viewport(window.backend->Connection().Bound().viewporter, window.surface);
  if (exact) {
    wp_viewport_set_destination(window.scale.viewport, -1, -1);
  } else {
    wp_viewport_set_destination(window.scale.viewport, std::max(Logical(window, window.width), 1),
                                std::max(Logical(window, window.height), 1));
  }
}

// The tree of a top-level window takes the scale; the form hears of it as a change of
// resolution, which its HiDPI rule scales it by. What shows takes the scale in one commit,
// once the form has laid its tree out again and the views have their frames at their sizes.
void WindowScaleChanged(WaylandWindow& window) {
  WaylandBackend& backend = *window.backend;
  if (window.hasPicture) GatherTree(window);
  for (const HWND each : backend.Windows().Subtree(window.handle)) {
    WaylandWindow* member = backend.FindWindow(each);
    ApplyScale(*member);
    if (member->parent != 0) {
      // The viewport is the surface's own state, the place its parent's.
      wl_surface_commit(member->surface);
      PlaceChild(*member);
    } else if (member->frame != nullptr && member->configured) {
      CommitContentSize(*member);
      if (!HoldsBack(*member)) wl_surface_commit(member->surface);
    }
  }
  backend.Connection().Flush();
  if (window.parent != 0) return;
  const int dpi = static_cast<int>(std::lround(96 * ScaleOf(window)));
  window.sink->ResolutionChanged(dpi, TRect{window.x, window.y, window.x + window.width, window.y + window.height});
  ShowTreeWhenInPlace(window);
}

int WaylandBackend::ScreenResolution() {
  return static_cast<int>(std::lround(96 * connection_->Screen().ScreenScale()));
}

TRect WaylandBackend::ScreenWorkArea() { return connection_->Screen().WorkArea(); }

}  // namespace plat::wayland
