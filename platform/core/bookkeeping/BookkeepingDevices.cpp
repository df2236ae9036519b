// Device contexts, pixel formats and palettes in the books: each window has one device
// context of its own, takes its pixel format once as on Win32, and holds the palette
// selected into it; the palettes are kept here and map nothing into a system palette.
#include <utility>

#include "BookkeepingBackend.h"

namespace plat::core {

HDC BookkeepingBackend::GetDC(HWND window) {
  const WindowRecord* found = windows_.Find(window);
  return found == nullptr ? 0 : found->dc;
}

// The window keeps its own device context, so releasing it only confirms the pair.
int BookkeepingBackend::ReleaseDC(HWND window, HDC dc) {
  const WindowRecord* found = windows_.Find(window);
  return found != nullptr && found->dc == dc ? 1 : 0;
}

bool BookkeepingBackend::SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* /*descriptor*/) {
  WindowRecord* window = windows_.FindByDC(dc);
  if (window == nullptr) return false;
  // The same format again changes nothing; another one cannot replace it.
  if (window->pixelFormat != 0) return window->pixelFormat == format;
  if (!TakePixelFormat(*window, format)) return false;
  window->pixelFormat = format;
  return true;
}

int BookkeepingBackend::GetPixelFormat(HDC dc) {
  const WindowRecord* window = windows_.FindByDC(dc);
  return window == nullptr ? 0 : window->pixelFormat;
}

HPALETTE BookkeepingBackend::CreatePalette(const LogPalette* palette) { return palettes_.Create(palette); }

HPALETTE BookkeepingBackend::SelectPalette(HDC dc, HPALETTE palette, bool /*forceBackground*/) {
  WindowRecord* window = windows_.FindByDC(dc);
  return window == nullptr ? 0 : std::exchange(window->selectedPalette, palette);
}

unsigned BookkeepingBackend::RealizePalette(HDC /*dc*/) { return 0; }

bool BookkeepingBackend::DeleteObject(HPALETTE object) { return palettes_.Delete(object); }

}  // namespace plat::core
