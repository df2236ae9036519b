// The host's surface made a window of the desktop's, as a toolkit's top-level is: an
// xdg_toplevel with a title (for the tests' seat to point at) and a picture of one colour, so
// that the compositor maps it and gives it the keyboard.
#pragma once

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "xdg-shell-client-protocol.h"

class HostTopLevel {
 public:
  HostTopLevel(wl_display* display, wl_surface* surface, const char* title, int width, int height)
      : registry_(wl_display_get_registry(display)) {
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    wl_display_roundtrip(display);
    if (shell_ == nullptr || shm_ == nullptr) throw std::runtime_error("the compositor has no xdg_wm_base or wl_shm");
    xdg_wm_base_add_listener(shell_, &kShellListener, nullptr);
    xdgSurface_ = xdg_wm_base_get_xdg_surface(shell_, surface);
    xdg_surface_add_listener(xdgSurface_, &kSurfaceListener, this);
    topLevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_set_title(topLevel_, title);
    wl_surface_commit(surface);
    while (!configured_ && wl_display_dispatch(display) >= 0) {
    }
    buffer_ = FilledBuffer(width, height, 0xFF808080U);
    wl_surface_attach(surface, buffer_, 0, 0);
    wl_surface_damage(surface, 0, 0, width, height);
    wl_surface_commit(surface);
    wl_display_roundtrip(display);
  }
  ~HostTopLevel() {
    xdg_toplevel_destroy(topLevel_);
    xdg_surface_destroy(xdgSurface_);
    if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
    xdg_wm_base_destroy(shell_);
    wl_shm_destroy(shm_);
    wl_registry_destroy(registry_);
  }
  HostTopLevel(const HostTopLevel&) = delete;
  HostTopLevel& operator=(const HostTopLevel&) = delete;

 private:
  wl_buffer* FilledBuffer(int width, int height, std::uint32_t pixel) {
    const int stride = width * 4;
    const int size = stride * height;
    const int fd = memfd_create("host-top-level", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0) throw std::runtime_error("no memory for the host's picture");
    void* memory = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    auto* pixels = static_cast<std::uint32_t*>(memory);
    for (int i = 0; i < width * height; ++i) pixels[i] = pixel;
    munmap(memory, static_cast<std::size_t>(size));
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, size);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
  }

  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t /*version*/) {
    auto* self = static_cast<HostTopLevel*>(data);
    if (std::string_view(interface) == xdg_wm_base_interface.name) {
      self->shell_ = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    } else if (std::string_view(interface) == wl_shm_interface.name) {
      self->shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    }
  }
  static constexpr wl_registry_listener kRegistryListener = {
      .global = &Global, .global_remove = [](void*, wl_registry*, std::uint32_t) {}};
  static constexpr xdg_wm_base_listener kShellListener = {
      .ping = [](void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }};
  static void Configured(void* data, xdg_surface* surface, std::uint32_t serial) {
    xdg_surface_ack_configure(surface, serial);
    static_cast<HostTopLevel*>(data)->configured_ = true;
  }
  static constexpr xdg_surface_listener kSurfaceListener = {.configure = &Configured};

  wl_registry* registry_;
  xdg_wm_base* shell_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* topLevel_ = nullptr;
  wl_buffer* buffer_ = nullptr;
  bool configured_ = false;
};
