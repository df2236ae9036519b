// libcairo, opened when the backend is tried: the message box's text.
#pragma once

#include <cairo.h>

#include "WaylandEntries.h"

#define OGL_CAIRO_ENTRIES(X)             \
  X(cairo_image_surface_create)          \
  X(cairo_image_surface_create_for_data) \
  X(cairo_surface_destroy)               \
  X(cairo_create)                        \
  X(cairo_destroy)                       \
  X(cairo_select_font_face)              \
  X(cairo_set_font_size)                 \
  X(cairo_font_extents)                  \
  X(cairo_text_extents)                  \
  X(cairo_set_source_rgb)                \
  X(cairo_paint)                         \
  X(cairo_move_to)                       \
  X(cairo_show_text)                     \
  X(cairo_set_line_width)                \
  X(cairo_rectangle)                     \
  X(cairo_stroke)

namespace plat::wayland {

OGL_ENTRY_TABLE(CairoEntries, OGL_CAIRO_ENTRIES)
// Opens the library on first use; raises Exception "libcairo.so.2 not found".
const CairoEntries& Cairo();

}  // namespace plat::wayland

#define cairo_image_surface_create (::plat::wayland::Cairo().cairo_image_surface_create)
#define cairo_image_surface_create_for_data (::plat::wayland::Cairo().cairo_image_surface_create_for_data)
#define cairo_surface_destroy (::plat::wayland::Cairo().cairo_surface_destroy)
#define cairo_create (::plat::wayland::Cairo().cairo_create)
#define cairo_destroy (::plat::wayland::Cairo().cairo_destroy)
#define cairo_select_font_face (::plat::wayland::Cairo().cairo_select_font_face)
#define cairo_set_font_size (::plat::wayland::Cairo().cairo_set_font_size)
#define cairo_font_extents (::plat::wayland::Cairo().cairo_font_extents)
#define cairo_text_extents (::plat::wayland::Cairo().cairo_text_extents)
#define cairo_set_source_rgb (::plat::wayland::Cairo().cairo_set_source_rgb)
#define cairo_paint (::plat::wayland::Cairo().cairo_paint)
#define cairo_move_to (::plat::wayland::Cairo().cairo_move_to)
#define cairo_show_text (::plat::wayland::Cairo().cairo_show_text)
#define cairo_set_line_width (::plat::wayland::Cairo().cairo_set_line_width)
#define cairo_rectangle (::plat::wayland::Cairo().cairo_rectangle)
#define cairo_stroke (::plat::wayland::Cairo().cairo_stroke)
