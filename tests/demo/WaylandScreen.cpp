// Pictures come as PPM files that the module renames into place once complete.
#include "WaylandScreen.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "CubePicture.h"

namespace demotest {

void CompositorCommand(const std::string& line) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr) throw std::runtime_error("XDG_RUNTIME_DIR is not set");
  // Opening a FIFO for writing blocks until a reader has it open, so this line can wait on the
  // compositor.
  std::ofstream fifo(std::string(runtime) + "/ogl-weston-control");
  // The flush pushes the line out now, so the one check below covers a failed open as well as a
  // failed write.
  fifo << line << '\n' << std::flush;
  if (!fifo) throw std::runtime_error("the compositor's control FIFO cannot be written");
}

std::optional<Image> TakeScreenshot() {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ogl-screen-" + std::to_string(getpid()) + ".ppm")).string();
  // A picture left under this name would end the wait below at once and pass for the new one, so
  // it goes before the request.
  std::filesystem::remove(path);
  CompositorCommand("shoot " + path);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::optional<Image> picture = ReadPpm(path);
  std::filesystem::remove(path);
  return picture;
}

std::optional<Box> BoxOfColour(const Image& image, Rgb colour) {
  // The edges start inside out, so the first match sets all four, and right stays -1 when nothing
  // matches.
  int left = image.width;
  int top = image.height;
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) != colour) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  // Both edges are inclusive, hence the 1: columns 8 to 304 are 297 wide.
  return Box{left, top, right - left + 1, bottom - top + 1};
}

Box SurroundingBox(const Image& image, const Box& inner, Rgb colour) {
  const int row = inner.y + 1;
  const int column = inner.x + 1;
  int left = inner.x;
  while (left > 0 && image.At(left - 1, row) == colour) --left;
  // Right and bottom end one past the last match, unlike in BoxOfColour: a view from 108 to 405 in
  // a form from 100 to 535 gives 535 - 100 = 435. Each loop tests the image's bounds before it
  // reads a pixel.
  int right = inner.x + inner.width;
  while (right < image.width && image.At(right, row) == colour) ++right;
  int top = inner.y;
  while (top > 0 && image.At(column, top - 1) == colour) --top;
  int bottom = inner.y + inner.height;
  while (bottom < image.height && image.At(column, bottom) == colour) ++bottom;
  return Box{left, top, right - left, bottom - top};
}

// The box must lie wholly inside the image, as nothing is clipped here.
Image Crop(const Image& image, const Box& box) {
  Image part{box.width, box.height, {}};
  part.rgb.reserve(static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height) * 3);
  for (int y = box.y; y < box.y + box.height; ++y) {
    // Three bytes a pixel, rows without padding: in an image 1024 wide, (8, 2) starts at (2 * 1024
    // + 8) * 3 = 6168.
    const auto row = image.rgb.begin() + (static_cast<std::ptrdiff_t>(y) * image.width + box.x) * 3;
    part.rgb.insert(part.rgb.end(), row, row + static_cast<std::ptrdiff_t>(box.width) * 3);
  }
  return part;
}

std::optional<int> CubeAngleOf(const Image& view) {
  // Angles are tried upwards and the first without faults wins.
  for (int angle = 0; angle < 90; ++angle) {
    if (CubePictureFaults(view, angle, {kWhiteSegment}).empty()) return angle;
  }
  return std::nullopt;
}

}  // namespace demotest
