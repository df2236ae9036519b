// Reads PNG files through libpng's simplified API, as RGB.
#include <png.h>

#include "Image.h"

namespace demotest {

// Decodes in two steps, the header for the size and then the pixels into a buffer of that size.
std::optional<Image> ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return std::nullopt;
  // Must precede PNG_IMAGE_SIZE, which takes its three bytes per pixel from this format.
  png.format = PNG_FORMAT_RGB;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) == 0) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace demotest
