// libwayland-client, opened when the backend is tried. Include this instead of
// <wayland-client.h>: the core protocol's inline requests call the wl_proxy_* functions, which
// are redirected to the table before its header is read, and the interfaces they take the
// address of are the backend's own copies (libwayland compares interfaces by name).
#pragma once

#include <wayland-client-core.h>

#include "WaylandEntries.h"

#define OGL_CLIENT_ENTRIES(X)          \
  X(wl_display_connect)                \
  X(wl_display_disconnect)             \
  X(wl_display_get_fd)                 \
  X(wl_display_dispatch_pending)       \
  X(wl_display_dispatch_queue_pending) \
  X(wl_display_create_queue)           \
  X(wl_event_queue_destroy)            \
  X(wl_display_roundtrip_queue)        \
  X(wl_display_prepare_read_queue)     \
  X(wl_display_flush)                  \
  X(wl_display_roundtrip)              \
  X(wl_display_prepare_read)           \
  X(wl_display_read_events)            \
  X(wl_display_cancel_read)            \
  X(wl_display_get_error)              \
  X(wl_display_get_protocol_error)     \
  X(wl_proxy_marshal_flags)            \
  X(wl_proxy_add_listener)             \
  X(wl_proxy_get_version)              \
  X(wl_proxy_destroy)                  \
  X(wl_proxy_create_wrapper)           \
  X(wl_proxy_wrapper_destroy)          \
  X(wl_proxy_set_queue)                \
  X(wl_proxy_set_user_data)            \
  X(wl_proxy_get_user_data)

namespace plat::wayland {

OGL_ENTRY_TABLE(ClientEntries, OGL_CLIENT_ENTRIES)
// Opens the library on first use; raises Exception "libwayland-client.so.0 not found".
const ClientEntries& Client();

}  // namespace plat::wayland

#define wl_display_connect (::plat::wayland::Client().wl_display_connect)
#define wl_display_disconnect (::plat::wayland::Client().wl_display_disconnect)
#define wl_display_get_fd (::plat::wayland::Client().wl_display_get_fd)
#define wl_display_dispatch_pending (::plat::wayland::Client().wl_display_dispatch_pending)
#define wl_display_dispatch_queue_pending (::plat::wayland::Client().wl_display_dispatch_queue_pending)
#define wl_display_create_queue (::plat::wayland::Client().wl_display_create_queue)
#define wl_event_queue_destroy (::plat::wayland::Client().wl_event_queue_destroy)
#define wl_display_roundtrip_queue (::plat::wayland::Client().wl_display_roundtrip_queue)
#define wl_display_prepare_read_queue (::plat::wayland::Client().wl_display_prepare_read_queue)
#define wl_display_flush (::plat::wayland::Client().wl_display_flush)
#define wl_display_roundtrip (::plat::wayland::Client().wl_display_roundtrip)
#define wl_display_prepare_read (::plat::wayland::Client().wl_display_prepare_read)
#define wl_display_read_events (::plat::wayland::Client().wl_display_read_events)
#define wl_display_cancel_read (::plat::wayland::Client().wl_display_cancel_read)
#define wl_display_get_error (::plat::wayland::Client().wl_display_get_error)
#define wl_display_get_protocol_error (::plat::wayland::Client().wl_display_get_protocol_error)
#define wl_proxy_marshal_flags (::plat::wayland::Client().wl_proxy_marshal_flags)
#define wl_proxy_add_listener (::plat::wayland::Client().wl_proxy_add_listener)
#define wl_proxy_get_version (::plat::wayland::Client().wl_proxy_get_version)
#define wl_proxy_destroy (::plat::wayland::Client().wl_proxy_destroy)
#define wl_proxy_create_wrapper (::plat::wayland::Client().wl_proxy_create_wrapper)
#define wl_proxy_wrapper_destroy (::plat::wayland::Client().wl_proxy_wrapper_destroy)
#define wl_proxy_set_queue (::plat::wayland::Client().wl_proxy_set_queue)
#define wl_proxy_set_user_data (::plat::wayland::Client().wl_proxy_set_user_data)
#define wl_proxy_get_user_data (::plat::wayland::Client().wl_proxy_get_user_data)

#include <wayland-client-protocol.h>
