// The update region of one native window, kept as the window system keeps it: the bounding
// rectangle of what was invalidated since the last paint began, and whether any of it asked
// for an erase. Every paint of this system redraws the whole window, so one rectangle is
// enough.
#pragma once

#include <algorithm>

#include "platform/Types.h"

namespace plat::core {

class UpdateRegion {
 public:
  // Adds `area` clipped to a client area of `width` by `height`; an area that the clipping
  // leaves empty adds nothing, not even its erase request.
  void Add(const TRect& area, int width, int height, bool erase) {
    const TRect clipped{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, width),
                        std::min(area.Bottom, height)};
    if (clipped.Right <= clipped.Left || clipped.Bottom <= clipped.Top) return;
    bounds_ = pending_ ? TRect{std::min(bounds_.Left, clipped.Left), std::min(bounds_.Top, clipped.Top),
                               std::max(bounds_.Right, clipped.Right), std::max(bounds_.Bottom, clipped.Bottom)}
                       : clipped;
    pending_ = true;
    erase_ = erase_ || erase;
  }

  [[nodiscard]] bool Pending() const { return pending_; }
  [[nodiscard]] const TRect& Bounds() const { return bounds_; }

  // Begins a paint: the region is validated at once, so that whatever is invalidated while
  // the window paints asks for a paint of its own. Returns whether an erase was asked for.
  bool Take() {
    const bool erase = erase_;
    Clear();
    return erase;
  }

  void Clear() {
    pending_ = false;
    erase_ = false;
    bounds_ = {};
  }

 private:
  TRect bounds_{};
  bool pending_ = false;
  bool erase_ = false;
};

}  // namespace plat::core
