// libxkbcommon, opened when the backend is tried: the compositor's keymap, the modifiers'
// state and the locale's compose table.
#pragma once

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include "WaylandEntries.h"

#define OGL_XKB_ENTRIES(X)             \
  X(xkb_context_new)                   \
  X(xkb_context_unref)                 \
  X(xkb_context_set_log_fn)            \
  X(xkb_keymap_new_from_buffer)        \
  X(xkb_keymap_unref)                  \
  X(xkb_keymap_key_get_syms_by_level)  \
  X(xkb_keymap_key_repeats)            \
  X(xkb_state_new)                     \
  X(xkb_state_unref)                   \
  X(xkb_state_update_mask)             \
  X(xkb_state_key_get_layout)          \
  X(xkb_state_key_get_one_sym)         \
  X(xkb_state_key_get_utf32)           \
  X(xkb_state_mod_name_is_active)      \
  X(xkb_compose_table_new_from_locale) \
  X(xkb_compose_table_unref)           \
  X(xkb_compose_state_new)             \
  X(xkb_compose_state_unref)           \
  X(xkb_compose_state_reset)           \
  X(xkb_compose_state_feed)            \
  X(xkb_compose_state_get_status)      \
  X(xkb_compose_state_get_utf8)

namespace plat::wayland {

OGL_ENTRY_TABLE(XkbEntries, OGL_XKB_ENTRIES)
// Opens the library on first use; raises Exception "libxkbcommon.so.0 not found".
const XkbEntries& Xkb();

}  // namespace plat::wayland

#define xkb_context_new (::plat::wayland::Xkb().xkb_context_new)
#define xkb_context_unref (::plat::wayland::Xkb().xkb_context_unref)
#define xkb_context_set_log_fn (::plat::wayland::Xkb().xkb_context_set_log_fn)
#define xkb_keymap_new_from_buffer (::plat::wayland::Xkb().xkb_keymap_new_from_buffer)
#define xkb_keymap_unref (::plat::wayland::Xkb().xkb_keymap_unref)
#define xkb_keymap_key_get_syms_by_level (::plat::wayland::Xkb().xkb_keymap_key_get_syms_by_level)
#define xkb_keymap_key_repeats (::plat::wayland::Xkb().xkb_keymap_key_repeats)
#define xkb_state_new (::plat::wayland::Xkb().xkb_state_new)
#define xkb_state_unref (::plat::wayland::Xkb().xkb_state_unref)
#define xkb_state_update_mask (::plat::wayland::Xkb().xkb_state_update_mask)
#define xkb_state_key_get_layout (::plat::wayland::Xkb().xkb_state_key_get_layout)
#define xkb_state_key_get_one_sym (::plat::wayland::Xkb().xkb_state_key_get_one_sym)
#define xkb_state_key_get_utf32 (::plat::wayland::Xkb().xkb_state_key_get_utf32)
#define xkb_state_mod_name_is_active (::plat::wayland::Xkb().xkb_state_mod_name_is_active)
#define xkb_compose_table_new_from_locale (::plat::wayland::Xkb().xkb_compose_table_new_from_locale)
#define xkb_compose_table_unref (::plat::wayland::Xkb().xkb_compose_table_unref)
#define xkb_compose_state_new (::plat::wayland::Xkb().xkb_compose_state_new)
#define xkb_compose_state_unref (::plat::wayland::Xkb().xkb_compose_state_unref)
#define xkb_compose_state_reset (::plat::wayland::Xkb().xkb_compose_state_reset)
#define xkb_compose_state_feed (::plat::wayland::Xkb().xkb_compose_state_feed)
#define xkb_compose_state_get_status (::plat::wayland::Xkb().xkb_compose_state_get_status)
#define xkb_compose_state_get_utf8 (::plat::wayland::Xkb().xkb_compose_state_get_utf8)
