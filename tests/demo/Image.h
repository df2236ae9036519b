// An RGB picture, top row first: its binary PPM file form, in which the swap counter and the
// Windows frame hook save the frames they capture, and PNG files, as the frame capture
// writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demotest {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom

  [[nodiscard]] Rgb At(int x, int y) const;
  friend bool operator==(const Image&, const Image&) = default;
};

// Nothing when the file is missing or is not a complete 8-bit binary PPM.
std::optional<Image> ReadPpm(const std::string& path);
// False when the file cannot be written whole.
bool WritePpm(const std::string& path, const Image& image);
// Nothing when the file is missing or is not a PNG; alpha is dropped.
std::optional<Image> ReadPng(const std::string& path);

}  // namespace demotest
