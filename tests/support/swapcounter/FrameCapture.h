// Frame captures: the back buffer of chosen swaps, read just before the swap presents it,
// saved as binary PPM files (top row first) named frame-N.ppm. The swap counter on X11 and
// the frame hook of the Windows demo check both capture this way.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace swapcounter {

// Swap numbers from a comma-separated list such as "1,11"; entries that are not positive
// whole numbers are skipped.
std::set<std::uint64_t> ParseSwapNumbers(const std::string& list);

class FrameCapture {
 public:
  // Reads OGL_CAPTURE_FRAMES and OGL_CAPTURE_DIR (default: the working directory).
  FrameCapture();

  // Saves the back buffer of the current context when `swap` is one of the chosen swaps.
  void BeforeSwap(std::uint64_t swap) const;

  [[nodiscard]] bool Chosen(std::uint64_t swap) const { return swaps_.count(swap) != 0; }
  [[nodiscard]] const std::string& Directory() const { return directory_; }

 private:
  std::set<std::uint64_t> swaps_;
  std::string directory_;
};

}  // namespace swapcounter
