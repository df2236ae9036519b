// The fixture of the checks on a host toolkit's display: the test is the host, with its own
// connection to the compositor and a surface of it, and the backend made on that connection.
#pragma once

#include <gtest/gtest.h>
#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Backend.h"
#include "platform/HostDisplay.h"

struct Disconnect {
  void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

// The host's connection and a surface of it, with the backend made on that connection.
class HostedBackend : public ::testing::Test {
 protected:
  HostedBackend() : display_(wl_display_connect(nullptr)) {
    if (display_ == nullptr) throw std::runtime_error("no compositor to connect to");
    registry_ = wl_display_get_registry(display_.get());
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    wl_display_roundtrip(display_.get());
    surface_ = wl_compositor_create_surface(compositor_);
    plat::SetHostDisplay(display_.get());
    backend_ = plat::CreateSystemBackend();
  }
  // The connection stays until the checks end: EGL keeps a display per wl_display address,
  // which a hosted backend never terminates, and a later check's connection at the same
  // address would get that display, bound to this one's objects.
  ~HostedBackend() override {
    backend_.reset();
    plat::SetHostDisplay(nullptr);
    wl_surface_destroy(surface_);
    wl_compositor_destroy(compositor_);
    wl_registry_destroy(registry_);
    static std::vector<std::unique_ptr<wl_display, Disconnect>> kept;
    kept.push_back(std::move(display_));
  }

  plat::HWND MakeInHost(plat::WindowSink& sink, plat::HWND foreignParent) {
    plat::WindowParams params;
    params.style = plat::WS_CHILD;
    params.foreignParent = foreignParent;
    params.x = 10;
    params.y = 20;
    params.width = 120;
    params.height = 80;
    return backend_->CreateNativeWindow(params, sink);
  }

  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t /*version*/) {
    if (std::string_view(interface) != wl_compositor_interface.name) return;
    static_cast<HostedBackend*>(data)->compositor_ =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  }
  static constexpr wl_registry_listener kRegistryListener = {
      .global = &Global, .global_remove = [](void*, wl_registry*, std::uint32_t) {}};

  std::unique_ptr<wl_display, Disconnect> display_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_surface* surface_ = nullptr;
  std::unique_ptr<plat::Backend> backend_;
};
