// What a window shows on the screen once a frame has been presented, as a person sees it:
// the red channel of each pixel, top row first. Multisampled frames are resolved when they are
// presented, so only this shows their edges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace contextcheck {

struct PresentedFrame {
  std::vector<std::uint8_t> red;
  // Why there is no picture, where there is none.
  std::string missing;
};

PresentedFrame ReadPresentedFrame(plat::HWND window, int width, int height);

}  // namespace contextcheck
