// The logical palettes of a backend whose window system keeps none of its own: handles
// numbered after the default palette, each with the entries it was made with.
#pragma once

#include <cstddef>
#include <map>

#include "platform/Types.h"

namespace plat::core {

class PaletteBook {
 public:
  // `defaultPalette` is what a device context holds before the program selects a palette;
  // the palettes made are numbered after it.
  explicit PaletteBook(HPALETTE defaultPalette) : default_(defaultPalette), next_(defaultPalette + 1) {}

  [[nodiscard]] HPALETTE Default() const { return default_; }
  // A new palette of the block's entries; 0 for a null block.
  HPALETTE Create(const LogPalette* palette);
  // False for the default palette and for any handle that Create did not give.
  bool Delete(HPALETTE palette);
  // The entries of a palette that Create gave; nullptr for any other handle.
  [[nodiscard]] const LogPalette* Contents(HPALETTE palette) const;
  [[nodiscard]] std::size_t Count() const { return palettes_.size(); }

 private:
  HPALETTE default_;
  HPALETTE next_;
  std::map<HPALETTE, LogPalette> palettes_;
};

}  // namespace plat::core
