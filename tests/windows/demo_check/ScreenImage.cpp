// Reads the screen through a DIB section: one BitBlt from the screen's DC, so that a capture
// shows one moment of the screen and not pixels of different frames.
#include "ScreenImage.h"

#include <cstring>

std::optional<ScreenImage> ScreenImage::Capture(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return std::nullopt;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;

  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::optional<ScreenImage> image;
  if (bitmap != nullptr) {
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) != FALSE) {
      GdiFlush();
      ScreenImage copy;
      copy.width_ = width;
      copy.height_ = height;
      copy.pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      std::memcpy(copy.pixels_.data(), bits, copy.pixels_.size() * sizeof(std::uint32_t));
      image = std::move(copy);
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return image;
}

Rgb ScreenImage::At(int x, int y) const {
  const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x];
  return Rgb{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
             static_cast<std::uint8_t>(pixel)};
}
