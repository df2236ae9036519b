// PNG files through libpng, opened with the first file. The pictures are frames, mostly flat colour: the fastest zlib
// level and one row filter already pack them well, and keep a capture and its file within a
// few milliseconds.
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LibpngEntries.h"
#include "platform/Exceptions.h"
#include "platform/PngFile.h"

namespace plat {
namespace {

// libpng reports errors through a callback that must not return; the text is kept and the
// write ends through longjmp to the one place that cleans up.
struct ErrorState {
  char text[256] = "libpng error";
};

void OnError(png_structp png, png_const_charp message) {
  const libpng::Entries& lib = libpng::Open();
  auto* state = static_cast<ErrorState*>(lib.png_get_error_ptr(png));
  std::snprintf(state->text, sizeof(state->text), "%s", message);
  lib.png_longjmp(png, 1);
}

void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Writes `rows` (the picture's row pointers) through libpng's own objects; false with
// `state` telling why. Only plain values live here, as setjmp wants.
bool WriteRows(std::FILE* file, const TRgbaImage& image, png_bytep* rows, ErrorState& state) {
  const libpng::Entries& lib = libpng::Open();
  png_structp png = lib.png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (png == nullptr) return false;
  png_infop info = lib.png_create_info_struct(png);
  if (info == nullptr || setjmp(*lib.png_set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf))) != 0) {
    lib.png_destroy_write_struct(&png, &info);
    return false;
  }
  lib.png_init_io(png, file);
  lib.png_set_compression_level(png, Z_BEST_SPEED);
  // One filter instead of trying all five on every row: frames are mostly flat runs.
  lib.png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  lib.png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
                   PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  lib.png_set_rows(png, info, rows);
  lib.png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  lib.png_destroy_write_struct(&png, &info);
  return true;
}

std::vector<png_bytep> RowPointers(const TRgbaImage& image) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.Height));
  const std::size_t rowBytes = static_cast<std::size_t>(image.Width) * 4;
  // libpng only reads through them.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    rows[row] = const_cast<png_bytep>(image.Pixels.data() + row * rowBytes);
  }
  return rows;
}

// Writes the whole file at `path`; the reason when it cannot, else empty. A full disk may
// show only when the last buffer is flushed, so the close counts too.
std::string WriteFile(const TRgbaImage& image, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return std::strerror(errno);
  ErrorState state;
  std::vector<png_bytep> rows = RowPointers(image);
  const bool written = WriteRows(file, image, rows.data(), state);
  // libpng says only "Write Error" where the system says why.
  const int writeError = std::ferror(file) != 0 ? errno : 0;
  const bool closed = std::fclose(file) == 0;
  if (!written) return writeError != 0 ? std::strerror(writeError) : state.text;
  return closed ? std::string() : std::strerror(errno);
}

// libpng, opened before any file is touched; `what` says what could not be done without it.
const libpng::Entries& Libpng(const std::string& what) {
  try {
    return libpng::Open();
  } catch (const Exception& error) {
    throw Exception(what + error.what());
  }
}

}  // namespace

// Written beside the file and renamed over it only when whole: a failed write leaves no
// truncated picture that could pass for one, and the file that was there stays.
void SavePngFile(const TRgbaImage& image, const std::string& path) {
  const std::string what = "cannot write PNG file \"" + path + "\": ";
  if (image.Empty()) throw Exception(what + "the picture is empty");
  (void)Libpng(what);
  const std::string partial = path + ".partial-" + std::to_string(getpid());
  std::string failure = WriteFile(image, partial);
  if (failure.empty() && std::rename(partial.c_str(), path.c_str()) != 0) failure = std::strerror(errno);
  if (failure.empty()) return;
  std::remove(partial.c_str());
  throw Exception(what + failure);
}

TRgbaImage LoadPngFile(const std::string& path) {
  const std::string what = "cannot read PNG file \"" + path + "\": ";
  const libpng::Entries& lib = Libpng(what);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  TRgbaImage image;
  if (lib.png_image_begin_read_from_file(&png, path.c_str()) != 0) {
    png.format = PNG_FORMAT_RGBA;
    image.Width = static_cast<int>(png.width);
    image.Height = static_cast<int>(png.height);
    image.Pixels.resize(PNG_IMAGE_SIZE(png));
    if (lib.png_image_finish_read(&png, nullptr, image.Pixels.data(), 0, nullptr) != 0) return image;
  }
  const std::string reason = png.message;
  lib.png_image_free(&png);
  throw Exception(what + reason);
}

}  // namespace plat
