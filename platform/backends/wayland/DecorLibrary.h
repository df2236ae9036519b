// libdecor, opened when the backend is tried: top-level windows' xdg-shell roles and the
// decorations it draws where the compositor draws none.
#pragma once

#include "ClientLibrary.h"
// After it: libdecor's header reads the core protocol's, which must come through the table first.
#include <libdecor.h>

#define OGL_DECOR_ENTRIES(X)                 \
  X(libdecor_new)                            \
  X(libdecor_unref)                          \
  X(libdecor_decorate)                       \
  X(libdecor_frame_unref)                    \
  X(libdecor_frame_set_title)                \
  X(libdecor_frame_set_app_id)               \
  X(libdecor_frame_unset_capabilities)       \
  X(libdecor_frame_set_min_content_size)     \
  X(libdecor_frame_set_max_content_size)     \
  X(libdecor_frame_map)                      \
  X(libdecor_frame_commit)                   \
  X(libdecor_frame_set_maximized)            \
  X(libdecor_frame_unset_maximized)          \
  X(libdecor_frame_set_minimized)            \
  X(libdecor_frame_set_fullscreen)           \
  X(libdecor_frame_unset_fullscreen)         \
  X(libdecor_state_new)                      \
  X(libdecor_state_free)                     \
  X(libdecor_configuration_get_content_size) \
  X(libdecor_configuration_get_window_state)

namespace plat::wayland {

OGL_ENTRY_TABLE(DecorEntries, OGL_DECOR_ENTRIES)
// Opens the library on first use; raises Exception "libdecor-0.so.0 not found".
const DecorEntries& Decor();

}  // namespace plat::wayland

#define libdecor_new (::plat::wayland::Decor().libdecor_new)
#define libdecor_unref (::plat::wayland::Decor().libdecor_unref)
#define libdecor_decorate (::plat::wayland::Decor().libdecor_decorate)
#define libdecor_frame_unref (::plat::wayland::Decor().libdecor_frame_unref)
#define libdecor_frame_set_title (::plat::wayland::Decor().libdecor_frame_set_title)
#define libdecor_frame_set_app_id (::plat::wayland::Decor().libdecor_frame_set_app_id)
#define libdecor_frame_unset_capabilities (::plat::wayland::Decor().libdecor_frame_unset_capabilities)
#define libdecor_frame_set_min_content_size (::plat::wayland::Decor().libdecor_frame_set_min_content_size)
#define libdecor_frame_set_max_content_size (::plat::wayland::Decor().libdecor_frame_set_max_content_size)
#define libdecor_frame_map (::plat::wayland::Decor().libdecor_frame_map)
#define libdecor_frame_commit (::plat::wayland::Decor().libdecor_frame_commit)
#define libdecor_frame_set_maximized (::plat::wayland::Decor().libdecor_frame_set_maximized)
#define libdecor_frame_unset_maximized (::plat::wayland::Decor().libdecor_frame_unset_maximized)
#define libdecor_frame_set_minimized (::plat::wayland::Decor().libdecor_frame_set_minimized)
#define libdecor_frame_set_fullscreen (::plat::wayland::Decor().libdecor_frame_set_fullscreen)
#define libdecor_frame_unset_fullscreen (::plat::wayland::Decor().libdecor_frame_unset_fullscreen)
#define libdecor_state_new (::plat::wayland::Decor().libdecor_state_new)
#define libdecor_state_free (::plat::wayland::Decor().libdecor_state_free)
#define libdecor_configuration_get_content_size (::plat::wayland::Decor().libdecor_configuration_get_content_size)
#define libdecor_configuration_get_window_state (::plat::wayland::Decor().libdecor_configuration_get_window_state)
