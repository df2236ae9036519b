// Presenting a window's picture: the erase fill when a paint ends, OpenGL frames paced by the
// compositor's frame callbacks so that SwapBuffers never waits, and the paint bracket that
// tells the two apart.
#include "WaylandBackend.h"

namespace plat::wayland {
namespace {

void ShowFirstPicture(WaylandWindow& window);
void FrameDone(WaylandWindow& window);

const wl_callback_listener kFrameListener = {
    .done =
        [](void* data, wl_callback* /*callback*/, std::uint32_t /*time*/) {
          auto& window = *static_cast<WaylandWindow*>(data);
          FrameDone(window);
        },
};

// A window that has nothing to show yet shows black, as an X window without a background does:
// a surface without a buffer would not appear at all.
void CommitCanvas(WaylandWindow& window) {
  WaylandConnection& connection = window.backend->Connection();
  if (!window.canvas.Drawn()) {
    window.canvas.Fill(connection.Bound().shm, window.width, window.height, TRect{0, 0, window.width, window.height},
                       TColor{0});
  }
  if (HoldsBack(window)) return;
  const bool first = !window.hasPicture;
  window.hasPicture = true;
  window.canvas.Attach(window.surface);
  wl_surface_commit(window.surface);
  if (first) ShowFirstPicture(window);
  connection.Flush();
}

// Weston puts a subsurface whose first picture came after its parent's last commit on the
// screen only with the parent's next commit, which a gathering top-level window makes itself.
void ShowFirstPicture(WaylandWindow& window) {
  if (WaylandWindow* parent = window.backend->FindWindow(window.parent); parent != nullptr && !HoldsBack(*parent))
    wl_surface_commit(parent->surface);
}

bool PresentFrame(WaylandWindow& window) {
  window.frameHeld = false;
  if (!BindForPresent(window)) return false;
  // A synchronised child presents again before the compositor has shown its last frame, which
  // waits for the parent: the newer frame replaces it, and so does its callback.
  if (window.frameCallback != nullptr) wl_callback_destroy(window.frameCallback);
  // Asked for before the swap, so that it is part of the commit that the swap makes.
  window.frameCallback = wl_surface_frame(window.surface);
  wl_callback_add_listener(window.frameCallback, &kFrameListener, &window);
  // A synchronised child's callback waits for its parent's commit, which may wait for the
  // child's next picture: its paints go on.
  window.awaitingFrame = !window.synchronized;
  if (window.painting) window.presentedWhilePainting = true;
  const bool first = !window.hasPicture;
  window.hasPicture = true;
  Egl& egl = window.backend->Connection().EglDisplay();
  const TSize drawn = egl.SurfaceSize(window.eglSurface);
  const bool swapped = egl.SwapBuffers(window.eglSurface);
  if (first) ShowFirstPicture(window);
  FramePresented(window, drawn);
  const egl::Driver& gl = window.backend->Driver();
  if (gl.Current() != 0 && window.dc != gl.CurrentDC()) window.backend->RebindCurrent();
  return swapped;
}

// The frame drawn last waits in the back buffer; it goes now that the compositor asks.
void FrameDone(WaylandWindow& window) {
  wl_callback_destroy(window.frameCallback);
  window.frameCallback = nullptr;
  window.awaitingFrame = false;
  if (window.frameHeld && CanPresent(window)) PresentFrame(window);
  window.frameHeld = false;
}

}  // namespace

HDC WaylandBackend::BeginPaint(HWND handle) {
  WaylandWindow* window = FindWindow(handle);
  if (window == nullptr) return 0;
  window->painting = true;
  window->presentedWhilePainting = false;
  return BookkeepingBackend::BeginPaint(handle);
}

void WaylandBackend::EndPaint(HWND handle) {
  WaylandWindow* window = FindWindow(handle);
  if (window == nullptr) return;
  window->painting = false;
  // An OpenGL frame presented during the paint covers the erase; showing the fill first
  // would flash it.
  if (!window->presentedWhilePainting) PresentCanvas(*window);
  BookkeepingBackend::EndPaint(handle);
}

void Fill(WaylandWindow& window, const TRect& rect, TColor rgb) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  if (!window.canvas.Fill(window.backend->Connection().Bound().shm, window.width, window.height, rect, rgb)) return;
  // Inside a paint the fill waits for its end, when an OpenGL frame may have replaced it.
  if (!window.painting) PresentCanvas(window);
}

bool CanPresent(const WaylandWindow& window) { return IsTopLevel(window) ? window.configured : window.shown; }

void PresentCanvas(WaylandWindow& window) {
  if (!CanPresent(window)) return;
  if (window.canvas.Drawn() || !window.hasPicture) CommitCanvas(window);
  window.presented = window.Size();
  ShowTreeWhenInPlace(window);
}

bool HoldsBack(const WaylandWindow& window) { return window.parent == 0 && window.gathering; }

bool WaylandBackend::SwapBuffers(HDC dc) {
  WaylandWindow* window = FindWindowByDC<WaylandWindow>(dc);
  const HostGL::Scope ours(hostGL_, HostGL::Until::kProgramReleases);
  return window != nullptr && SwapFrame(*window);
}

bool SwapFrame(WaylandWindow& window) {
  if (window.eglSurface == EGL_NO_SURFACE || window.lastContext == 0) return false;
  if (!CanPresent(window)) return true;
  if (window.frameCallback == nullptr || window.synchronized) return PresentFrame(window);
  // The compositor has not shown the last frame yet: this one waits for it, in place of any
  // that waited before.
  window.frameHeld = true;
  if (window.painting) window.presentedWhilePainting = true;
  return true;
}

}  // namespace plat::wayland
