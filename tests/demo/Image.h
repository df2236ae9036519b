// An RGB picture read from a binary PPM file, as the swap counter writes them, or from a PNG
// file, as the frame capture writes them; top row first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "XProbe.h"

namespace demotest {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom

  [[nodiscard]] xprobe::Rgb At(int x, int y) const;
  friend bool operator==(const Image&, const Image&) = default;
};

// Nothing when the file is missing or is not a complete 8-bit binary PPM.
std::optional<Image> ReadPpm(const std::string& path);
// Nothing when the file is missing or is not a PNG; alpha is dropped.
std::optional<Image> ReadPng(const std::string& path);

}  // namespace demotest
