// What the observed program draws besides its frames, and the geometry of each frame: the
// lines that DrawLog.cpp adds to the swap log.
#pragma once

#include <GL/glx.h>

#include <cstdint>

namespace swapcounter {

// Before swap `swap`: "geometry <swap> <window> <viewport width> <height> <window width>
// <height>", where a swap of a GLX window names the X window it was made for.
void RecordGeometry(Display* display, GLXDrawable drawable, std::uint64_t swap);

}  // namespace swapcounter
