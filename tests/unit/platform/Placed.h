// A control's bounds as one value that tests compare and print.
#pragma once

#include <ostream>

#include "platform/Control.h"

namespace platform_testing {

struct Placed {
  int left, top, width, height;
  friend bool operator==(const Placed&, const Placed&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.width << " by " << p.height << " at (" << p.left << ", " << p.top << ")";
  }
};

inline Placed BoundsOf(const plat::TControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

}  // namespace platform_testing
