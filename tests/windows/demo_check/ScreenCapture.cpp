// Reads the screen through a 32-bit DIB section and keeps its red, green and blue bytes.
#include "ScreenCapture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

demotest::Image FromBgrx(const std::uint8_t* bits, int width, int height) {
  demotest::Image image;
  image.width = width;
  image.height = height;
  const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  image.rgb.resize(pixels * 3);
  for (std::size_t i = 0; i < pixels; ++i) {
    image.rgb[i * 3] = bits[i * 4 + 2];
    image.rgb[i * 3 + 1] = bits[i * 4 + 1];
    image.rgb[i * 3 + 2] = bits[i * 4];
  }
  return image;
}

}  // namespace

std::optional<demotest::Image> CaptureScreen(const RECT& area) {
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
  std::optional<demotest::Image> image;
  if (bitmap != nullptr) {
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) != FALSE) {
      GdiFlush();
      image = FromBgrx(static_cast<const std::uint8_t*>(bits), width, height);
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return image;
}
