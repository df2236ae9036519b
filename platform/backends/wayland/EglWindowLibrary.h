// libwayland-egl, opened when the backend is tried: the native windows of EGL's surfaces.
#pragma once

#include "ClientLibrary.h"
// After it: the core protocol first, through the table.
#include <wayland-egl.h>

#define OGL_EGL_WINDOW_ENTRIES(X) \
  X(wl_egl_window_create)         \
  X(wl_egl_window_destroy)        \
  X(wl_egl_window_resize)

namespace plat::wayland {

OGL_ENTRY_TABLE(EglWindowEntries, OGL_EGL_WINDOW_ENTRIES)
// Opens the library on first use; raises Exception "libwayland-egl.so.1 not found".
const EglWindowEntries& EglWindow();

}  // namespace plat::wayland

#define wl_egl_window_create (::plat::wayland::EglWindow().wl_egl_window_create)
#define wl_egl_window_destroy (::plat::wayland::EglWindow().wl_egl_window_destroy)
#define wl_egl_window_resize (::plat::wayland::EglWindow().wl_egl_window_resize)
