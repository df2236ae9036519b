// The update region of one native window, kept as the window system keeps it: whether
// anything of its client area was invalidated since the last paint began, and whether any of
// it asked for an erase. Every paint of this system redraws the whole window, so where the
// invalidations lay does not matter once they are inside the client area.
#pragma once

#include <algorithm>

#include "platform/Types.h"

namespace plat::core {

class UpdateRegion {
 public:
  // Adds `area` clipped to a client area of `width` by `height`; an area that the clipping
  // leaves empty adds nothing, not even its erase request.
  void Add(const TRect& area, int width, int height, bool erase) {
    if (std::min(area.Right, width) <= std::max(area.Left, 0) || std::min(area.Bottom, height) <= std::max(area.Top, 0))
      return;
    pending_ = true;
    erase_ = erase_ || erase;
  }

  [[nodiscard]] bool Pending() const { return pending_; }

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
  }

 private:
  bool pending_ = false;
  bool erase_ = false;
};

}  // namespace plat::core
