// The palette book: handles after the default palette, and the entries of each.
#include "PaletteBook.h"

namespace plat::core {

HPALETTE PaletteBook::Create(const LogPalette* palette) {
  if (palette == nullptr) return 0;
  const HPALETTE handle = next_++;
  palettes_.emplace(handle, *palette);
  return handle;
}

bool PaletteBook::Delete(HPALETTE palette) { return palettes_.erase(palette) != 0; }

const LogPalette* PaletteBook::Contents(HPALETTE palette) const {
  const auto it = palettes_.find(palette);
  return it == palettes_.end() ? nullptr : &it->second;
}

}  // namespace plat::core
