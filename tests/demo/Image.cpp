// Reads the PPM header fields as whitespace-separated numbers, then the raw bytes.
#include "Image.h"

#include <fstream>

namespace demotest {

// Stores pixels as packed RGB triples, so in a picture 4 wide the pixel (1, 2) starts at byte (2 *
// 4 + 1) * 3 = 27. The index is unchecked: x and y must lie inside the picture.
Rgb Image::At(int x, int y) const {
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  return Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
}

std::optional<Image> ReadPpm(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  Image image;
  int maximum = 0;
  if (!(file >> magic >> image.width >> image.height >> maximum) || magic != "P6" || maximum != 255) {
    return std::nullopt;
  }
  if (image.width <= 0 || image.height <= 0) return std::nullopt;
  file.get();  // the single whitespace byte before the pixels
  image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  // Fewer bytes than the header's size promises make the read fail; bytes after the pixels are
  // ignored.
  if (!file.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()))) {
    return std::nullopt;
  }
  return image;
}

bool WritePpm(const std::string& path, const Image& image) {
  std::ofstream file(path, std::ios::binary);
  file << "P6\n" << image.width << ' ' << image.height << "\n255\n";
  file.write(reinterpret_cast<const char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
  // Closing flushes what is still buffered, so the test below also catches a failure of that last
  // write.
  file.close();
  return !file.fail();
}

}  // namespace demotest
