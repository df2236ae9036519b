// Native windows of the Wayland backend: a wl_surface each, a child placed in its parent as a
// subsurface, creation, destruction, showing, moving, titles and the erase fill.
#include <algorithm>

#include "WaylandBackend.h"
#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"

namespace plat::wayland {
namespace {

// A form inside a host's surface is a desynchronised subsurface of it: the host knows nothing
// of our frames, and a synchronised one would show each only with the host's next commit.
// It has no role, so nothing configures it: it may present once it is shown.
bool PlaceInHost(WaylandWindow& window, HWND hostSurface) {
  window.foreignParent = hostSurface;
  window.subsurface = wl_subcompositor_get_subsurface(window.backend->Connection().Bound().subcompositor,
                                                      window.surface, reinterpret_cast<wl_surface*>(hostSurface));
  if (window.subsurface == nullptr) return false;
  wl_subsurface_set_desync(window.subsurface);
  window.configured = true;
  WatchScale(window);
  ApplyScale(window);
  PlaceChild(window);
  return true;
}

}  // namespace

std::unique_ptr<core::WindowRecord> WaylandBackend::MakeWindow(const WindowParams& params) {
  auto record = std::make_unique<WaylandWindow>(*this);
  if (!MakeSurfaces(*record, params)) return nullptr;
  record->handle = nextWindow_++;
  return record;
}

bool MakeSurfaces(WaylandWindow& window, const WindowParams& params) {
  const Globals& bound = window.backend->Connection().Bound();
  WaylandWindow* parent = window.backend->FindWindow(params.parent);
  window.surface = wl_compositor_create_surface(bound.compositor);
  if (window.surface == nullptr) return false;
  // The core fills these in too; the scale and the place need them now.
  window.parent = params.parent;
  window.x = params.x;
  window.y = params.y;
  window.width = params.width;
  window.height = params.height;
  if (params.foreignParent != 0) return PlaceInHost(window, params.foreignParent);
  if (parent == nullptr) {
    window.caption = params.caption;
    WatchScale(window);
    ApplyScale(window);
    return true;
  }
  window.subsurface = wl_subcompositor_get_subsurface(bound.subcompositor, window.surface, parent->surface);
  // A view presents its frames on its own, without waiting for the form to commit, unless
  // the form gathers its first picture (WaylandFormPicture.cpp).
  window.synchronized = window.backend->TopLevelOf(*parent).gathering;
  if (!window.synchronized) wl_subsurface_set_desync(window.subsurface);
  // A child appears with its parent, as on the other window systems.
  window.shown = (params.style & WS_VISIBLE) != 0;
  ApplyScale(window);
  PlaceChild(window);
  return true;
}

void PlaceChild(WaylandWindow& window) {
  // In a host's surface the place is the host's state too, shown with the host's next commit:
  // committing the host's surface here would apply what the host has not finished.
  if (window.foreignParent != 0) {
    wl_subsurface_set_position(window.subsurface, Logical(window, window.x), Logical(window, window.y));
    return;
  }
  WaylandWindow* parent = window.backend->FindWindow(window.parent);
  if (parent == nullptr || window.subsurface == nullptr) return;
  // Weston shows a place it was sent before the parent's commit that should carry it, so
  // while the tree gathers the place waits for that commit.
  if (window.backend->TopLevelOf(*parent).gathering) {
    window.placeHeld = true;
    return;
  }
  wl_subsurface_set_position(window.subsurface, Logical(window, window.x), Logical(window, window.y));
  // The place is the parent's state: it takes effect with the parent's next commit.
  wl_surface_commit(parent->surface);
}

void WaylandBackend::DestroyWindowTree(core::WindowRecord& root) { TakeOffScreen(static_cast<WaylandWindow&>(root)); }

// The tree goes from the screen at once; each window's objects go in ReleaseSurfaces.
void TakeOffScreen(WaylandWindow& window) {
  if (IsTopLevel(window)) {
    UnmapTopLevel(window);
  } else {
    wl_surface_attach(window.surface, nullptr, 0, 0);
    wl_surface_commit(window.surface);
  }
}

void WaylandBackend::ReleaseWindow(core::WindowRecord& record) {
  auto& window = static_cast<WaylandWindow&>(record);
  input_->Forget(window);
  ReleaseSurfaces(window);
}

void ReleaseSurfaces(WaylandWindow& window) {
  egl::Driver& gl = window.backend->Driver();
  window.frame.reset();
  if (window.frameCallback != nullptr) wl_callback_destroy(window.frameCallback);
  window.frameCallback = nullptr;
  gl.DestroySurface(window.eglSurface);
  if (window.dc == gl.CurrentDC()) gl.SetCurrent(0, 0);
  window.eglSurface = EGL_NO_SURFACE;
  if (window.eglWindow != nullptr) wl_egl_window_destroy(window.eglWindow);
  window.eglWindow = nullptr;
  if (window.scale.viewport != nullptr) wp_viewport_destroy(window.scale.viewport);
  window.scale.viewport = nullptr;
  if (window.scale.fractionalScale != nullptr) wp_fractional_scale_v1_destroy(window.scale.fractionalScale);
  window.scale.fractionalScale = nullptr;
  if (window.subsurface != nullptr) wl_subsurface_destroy(window.subsurface);
  window.subsurface = nullptr;
  window.canvas.Release();
  if (window.surface != nullptr) wl_surface_destroy(window.surface);
  window.surface = nullptr;
}

void WaylandBackend::ShowWindow(core::WindowRecord& window, bool visible) {
  Show(static_cast<WaylandWindow&>(window), visible);
}

void Show(WaylandWindow& window, bool visible) {
  // A surface taken off the screen may never hear of the frame it last presented.
  if (visible) window.awaitingFrame = false;
  if (IsTopLevel(window)) {
    if (visible) {
      MapTopLevel(window);
    } else {
      UnmapTopLevel(window);
    }
    return;
  }
  if (visible == window.shown) return;
  window.shown = visible;
  if (visible) {
    // The compositor sends nothing when a subsurface may show again; the window and its
    // children are painted anew, as an expose would ask.
    window.backend->InvalidateTree(window.handle);
  } else {
    wl_surface_attach(window.surface, nullptr, 0, 0);
    wl_surface_commit(window.surface);
    window.hasPicture = false;
    window.presented = TSize{};
  }
}

void WaylandBackend::MoveWindow(core::WindowRecord& window) { Moved(static_cast<WaylandWindow&>(window)); }

void Moved(WaylandWindow& window) {
  ResizeEglWindow(window);
  ApplyScale(window);
  // A window resized once it shows comes at its new size with the rest of its tree.
  if (window.hasPicture && window.presented != window.Size()) GatherTree(window.backend->TopLevelOf(window));
  if (IsTopLevel(window)) {
    CommitContentSize(window);
  } else {
    PlaceChild(window);
  }
}

void WaylandBackend::SetNativeWindowText(HWND handle, std::string_view text) {
  if (WaylandWindow* window = FindWindow(handle)) SetTitle(*window, text);
}

void WaylandBackend::FillRect(HDC dc, const TRect& rect, TColor rgb) {
  if (auto* window = FindWindowByDC<WaylandWindow>(dc)) Fill(*window, rect, rgb);
}

}  // namespace plat::wayland
