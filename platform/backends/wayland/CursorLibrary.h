// libwayland-cursor, opened when the backend is tried: the cursor theme's images.
#pragma once

#include "ClientLibrary.h"
// After it: the core protocol first, through the table.
#include <wayland-cursor.h>

#define OGL_CURSOR_ENTRIES(X)   \
  X(wl_cursor_theme_load)       \
  X(wl_cursor_theme_destroy)    \
  X(wl_cursor_theme_get_cursor) \
  X(wl_cursor_image_get_buffer)

namespace plat::wayland {

OGL_ENTRY_TABLE(CursorEntries, OGL_CURSOR_ENTRIES)
// Opens the library on first use; raises Exception "libwayland-cursor.so.0 not found".
const CursorEntries& Cursor();

}  // namespace plat::wayland

#define wl_cursor_theme_load (::plat::wayland::Cursor().wl_cursor_theme_load)
#define wl_cursor_theme_destroy (::plat::wayland::Cursor().wl_cursor_theme_destroy)
#define wl_cursor_theme_get_cursor (::plat::wayland::Cursor().wl_cursor_theme_get_cursor)
#define wl_cursor_image_get_buffer (::plat::wayland::Cursor().wl_cursor_image_get_buffer)
