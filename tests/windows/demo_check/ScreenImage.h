// A copy of a rectangle of the screen, as a person sees it, with its pixels as RGB bytes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

class ScreenImage {
 public:
  // Copies `area` (screen coordinates) from the screen; nothing when the copy fails.
  static std::optional<ScreenImage> Capture(const RECT& area);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;  // 0x00RRGGBB, top row first
};
