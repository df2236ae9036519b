// libpng's entry points, opened at run time with the first PNG file: a program that never
// reads or writes one maps none of libpng (about 90 KiB of memory at start-up).
#pragma once

#include <png.h>

namespace plat::libpng {

#define OGL_LIBPNG_ENTRIES(X)       \
  X(png_create_write_struct)        \
  X(png_create_info_struct)         \
  X(png_destroy_write_struct)       \
  X(png_set_longjmp_fn)             \
  X(png_longjmp)                    \
  X(png_get_error_ptr)              \
  X(png_init_io)                    \
  X(png_set_compression_level)      \
  X(png_set_filter)                 \
  X(png_set_IHDR)                   \
  X(png_set_rows)                   \
  X(png_write_png)                  \
  X(png_image_begin_read_from_file) \
  X(png_image_finish_read)          \
  X(png_image_free)

struct Entries {
#define OGL_LIBPNG_SLOT(name) decltype(&::name) name = nullptr;
  OGL_LIBPNG_ENTRIES(OGL_LIBPNG_SLOT)
#undef OGL_LIBPNG_SLOT
};

// Opened on the first call; raises Exception "libpng16.so.16 not found" where there is none.
[[nodiscard]] const Entries& Open();

}  // namespace plat::libpng
