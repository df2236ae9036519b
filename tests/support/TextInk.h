// How sharp a piece of light text on a dark ground is, from its grey levels: the pixels its
// glyphs touch, those they cover, and the 2 x 2 blocks whose pixels differ. A 13-pixel bitmap
// font covers every pixel it touches; magnified with smoothing its one-pixel strokes are
// smeared and cover none; magnified by drawing each pixel as four, every block in one grid of
// blocks is uniform. A font rasterised at the device size has none of these marks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace textink {

class TextInk {
 public:
  // `levels`: grey levels, 0 to 255, row after row of `width`; shares of the way from the
  // darkest of them to white.
  TextInk(const std::vector<int>& levels, int width) : width_(width) {
    const int darkest = levels.empty() ? 0 : *std::min_element(levels.begin(), levels.end());
    for (const int level : levels) shares_.push_back(static_cast<double>(level - darkest) / (255 - darkest));
  }

  // The pixels a tenth of the way or more.
  [[nodiscard]] int Touched() const { return Counted(kTouched); }
  // The pixels nine tenths of the way or more.
  [[nodiscard]] int Covered() const { return Counted(kCovered); }
  // The blocks with ink whose four pixels differ, in the grid of blocks where they are fewest.
  [[nodiscard]] int MixedBlocks() const {
    int fewest = static_cast<int>(shares_.size());
    for (const int dx : {0, 1}) {
      for (const int dy : {0, 1}) fewest = std::min(fewest, MixedBlocksFrom(dx, dy));
    }
    return fewest;
  }

 private:
  static constexpr double kTouched = 0.1;
  static constexpr double kCovered = 0.9;

  [[nodiscard]] int Counted(double least) const {
    return static_cast<int>(
        std::count_if(shares_.begin(), shares_.end(), [&](double share) { return share >= least; }));
  }
  [[nodiscard]] int MixedBlocksFrom(int dx, int dy) const {
    const int height = static_cast<int>(shares_.size()) / width_;
    const auto at = [&](int x, int y) { return shares_[static_cast<std::size_t>(y * width_ + x)]; };
    int mixed = 0;
    for (int y = dy; y + 1 < height; y += 2) {
      for (int x = dx; x + 1 < width_; x += 2) {
        const auto [low, high] = std::minmax({at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)});
        mixed += static_cast<int>(high >= kTouched && high - low >= kTouched);
      }
    }
    return mixed;
  }

  int width_;
  std::vector<double> shares_;
};

}  // namespace textink
