// The Wayland baseline program: the least that wayland-client, xdg-shell and EGL need to show
// the demo's frame in a 297 by 249 desynchronised subsurface at (8, 8) of a 435 by 300
// top-level window, on a 10 ms grid from ppoll(), one frame drawn per tick, presented as the
// demo's backend presents: swap interval 0, and a frame drawn while the compositor has not
// yet asked for the next one waits in the back buffer for its frame callback. The benchmarks
// run it beside the demo under weston to tell what the demo adds. It ends on the compositor's
// close request or a signal.
#include <EGL/egl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-egl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "Frame.h"
#include "xdg-shell-client-protocol.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(10);
constexpr int kFormWidth = 435;
constexpr int kFormHeight = 300;

struct Baseline {
  wl_display* display = nullptr;
  wl_compositor* compositor = nullptr;
  wl_subcompositor* subcompositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  wl_surface* form = nullptr;
  wl_surface* view = nullptr;
  wl_callback* frameCallback = nullptr;
  bool configured = false;
  bool closed = false;
  bool held = false;
  EGLDisplay egl = EGL_NO_DISPLAY;
  EGLSurface eglSurface = EGL_NO_SURFACE;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t /*version*/) {
  auto& b = *static_cast<Baseline*>(data);
  const std::string_view which = interface;
  if (which == wl_compositor_interface.name) {
    b.compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (which == wl_subcompositor_interface.name) {
    b.subcompositor = static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
  } else if (which == wl_shm_interface.name) {
    b.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (which == xdg_wm_base_interface.name) {
    b.shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  }
}

const wl_registry_listener kRegistry = {.global = Global, .global_remove = [](void*, wl_registry*, std::uint32_t) {}};
const xdg_wm_base_listener kShell = {
    .ping = [](void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }};
const xdg_surface_listener kXdgSurface = {.configure = [](void* data, xdg_surface* surface, std::uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  static_cast<Baseline*>(data)->configured = true;
}};
const xdg_toplevel_listener kToplevel = {
    .configure = [](void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {},
    .close = [](void* data, xdg_toplevel*) { static_cast<Baseline*>(data)->closed = true; },
    .configure_bounds = [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

void Present(Baseline& b);

const wl_callback_listener kFrame = {.done = [](void* data, wl_callback* callback, std::uint32_t) {
  auto& b = *static_cast<Baseline*>(data);
  wl_callback_destroy(callback);
  b.frameCallback = nullptr;
  if (b.held) Present(b);
}};

// Weston shows a subsurface whose first picture came after its parent's last commit only
// with the parent's next commit.
void ShowFirstPicture(Baseline& b) {
  static bool shown = false;
  if (!std::exchange(shown, true)) wl_surface_commit(b.form);
}

void Present(Baseline& b) {
  b.held = false;
  b.frameCallback = wl_surface_frame(b.view);
  wl_callback_add_listener(b.frameCallback, &kFrame, &b);
  eglSwapBuffers(b.egl, b.eglSurface);
  ShowFirstPicture(b);
}

// The form's picture: clBtnFace in shared memory.
void FillForm(Baseline& b) {
  const int stride = kFormWidth * 4;
  const std::size_t bytes = static_cast<std::size_t>(stride) * kFormHeight;
  const int fd = memfd_create("baseline-form", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) return;
  auto* pixels = static_cast<std::uint32_t*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
  std::fill(pixels, pixels + bytes / 4, 0xFFF0F0F0U);
  wl_shm_pool* pool = wl_shm_create_pool(b.shm, fd, static_cast<std::int32_t>(bytes));
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kFormWidth, kFormHeight, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_surface_attach(b.form, buffer, 0, 0);
  wl_surface_damage_buffer(b.form, 0, 0, kFormWidth, kFormHeight);
  wl_surface_commit(b.form);
}

bool MakeWindows(Baseline& b) {
  b.form = wl_compositor_create_surface(b.compositor);
  xdg_surface* role = xdg_wm_base_get_xdg_surface(b.shell, b.form);
  xdg_surface_add_listener(role, &kXdgSurface, &b);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(role);
  xdg_toplevel_add_listener(toplevel, &kToplevel, &b);
  xdg_toplevel_set_title(toplevel, "Baseline");
  // The view is placed before the form first shows, as the demo's is: weston gives a
  // subsurface its place on the screen with its parent's commits.
  b.view = wl_compositor_create_surface(b.compositor);
  wl_subsurface* place = wl_subcompositor_get_subsurface(b.subcompositor, b.view, b.form);
  wl_subsurface_set_desync(place);
  wl_subsurface_set_position(place, 8, 8);
  wl_surface_commit(b.form);
  while (!b.configured) {
    if (wl_display_dispatch(b.display) < 0) return false;
  }
  FillForm(b);
  return true;
}

// The same choice as the demo's: 8 bits a colour, no alpha, the deepest depth buffer.
bool MakeContext(Baseline& b) {
  b.egl = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(b.display));
  if (eglInitialize(b.egl, nullptr, nullptr) == EGL_FALSE || eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) return false;
  const EGLint wanted[] = {EGL_SURFACE_TYPE,
                           EGL_WINDOW_BIT,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_NONE};
  EGLConfig configs[64];
  EGLint count = 0;
  eglChooseConfig(b.egl, wanted, configs, 64, &count);
  EGLConfig chosen = nullptr;
  EGLint deepest = -1;
  for (EGLint i = 0; i < count; ++i) {
    EGLint red = 0, alpha = 0, depth = 0;
    eglGetConfigAttrib(b.egl, configs[i], EGL_RED_SIZE, &red);
    eglGetConfigAttrib(b.egl, configs[i], EGL_ALPHA_SIZE, &alpha);
    eglGetConfigAttrib(b.egl, configs[i], EGL_DEPTH_SIZE, &depth);
    if (red == 8 && alpha == 0 && depth > deepest) {
      deepest = depth;
      chosen = configs[i];
    }
  }
  if (chosen == nullptr) return false;
  wl_egl_window* window = wl_egl_window_create(b.view, bench::kViewWidth, bench::kViewHeight);
  b.eglSurface = eglCreateWindowSurface(b.egl, chosen, reinterpret_cast<EGLNativeWindowType>(window), nullptr);
  const EGLContext context = eglCreateContext(b.egl, chosen, EGL_NO_CONTEXT, nullptr);
  if (eglMakeCurrent(b.egl, b.eglSurface, b.eglSurface, context) == EGL_FALSE) return false;
  eglSwapInterval(b.egl, 0);
  return true;
}

// One pass: the compositor's events read in the wait for the next grid point.
bool WaitAndRead(Baseline& b, Clock::time_point due) {
  while (wl_display_prepare_read(b.display) != 0) wl_display_dispatch_pending(b.display);
  wl_display_flush(b.display);
  const auto wait = std::max(due - Clock::now(), Clock::duration::zero());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  const timespec timeout{
      static_cast<time_t>(seconds.count()),
      static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds).count())};
  pollfd connection{wl_display_get_fd(b.display), POLLIN, 0};
  if (ppoll(&connection, 1, &timeout, nullptr) > 0) {
    if (wl_display_read_events(b.display) < 0) return false;
  } else {
    wl_display_cancel_read(b.display);
  }
  return wl_display_dispatch_pending(b.display) >= 0;
}

int Run(Baseline& b) {
  int angle = 45;
  Clock::time_point due = Clock::now();
  while (!b.closed) {
    if (Clock::now() >= due) {
      bench::DrawDemoFrame(angle++);
      if (b.frameCallback == nullptr) {
        Present(b);
      } else {
        b.held = true;
      }
      // Grid points that passed while drawing merge into one, as the demo's timer does.
      do due += kTick;
      while (due <= Clock::now());
    }
    if (!WaitAndRead(b, due)) return 1;
  }
  return 0;
}

}  // namespace

int main() {
  Baseline b;
  b.display = wl_display_connect(nullptr);
  if (b.display == nullptr) {
    std::fprintf(stderr, "ogl_wayland_baseline: no Wayland display\n");
    return 1;
  }
  wl_registry_add_listener(wl_display_get_registry(b.display), &kRegistry, &b);
  wl_display_roundtrip(b.display);
  if (b.compositor == nullptr || b.subcompositor == nullptr || b.shm == nullptr || b.shell == nullptr) return 1;
  xdg_wm_base_add_listener(b.shell, &kShell, &b);
  if (!MakeWindows(b) || !MakeContext(b)) return 1;
  return Run(b);
}
