// Reads a window's pixels with XGetImage and sorts them into the demo's colours.
#include "WindowPicture.h"

#include <X11/Xutil.h>

#include <bit>

namespace reliability {
namespace {

// Fetches a viewable window in one XGetImage call, splits each pixel into channels by the image's
// own masks and counts it as background, cube or neither. The red ranges do not overlap, so no
// pixel counts twice. ShowsTheScene() then weighs both counts against the area.
struct Rgb {
  unsigned red;
  unsigned green;
  unsigned blue;
};

bool IsBackground(const Rgb& c) { return c.red < 24 && c.green >= 120 && c.green <= 136 && c.blue < 24; }
bool IsCube(const Rgb& c) { return c.red >= 200 && c.green >= 120 && c.blue < 64; }

}  // namespace

bool WindowPicture::ShowsTheScene() const {
  const int area = width * height;
  // Background needs a tenth of the area, the cube a fiftieth: of 297 by 249, or 73953 pixels,
  // that is 7396 and 1480. Without the area test an empty picture would pass.
  return area > 0 && background * 10 >= area && cube * 50 >= area;
}

std::optional<WindowPicture> ReadWindowPicture(Display* display, Window window) {
  XWindowAttributes attributes;
  // XGetImage raises a BadMatch error on an unviewable window, so the map state is tested first.
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  WindowPicture picture{.width = attributes.width, .height = attributes.height};
  picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // A green mask of 0xFF00 shifts by 8, so pixel 0x008000 gives 128. Channels are not scaled;
      // the colour ranges presume eight bits each.
      const Rgb c{static_cast<unsigned>((pixel & image->red_mask) >> std::countr_zero(image->red_mask)),
                  static_cast<unsigned>((pixel & image->green_mask) >> std::countr_zero(image->green_mask)),
                  static_cast<unsigned>((pixel & image->blue_mask) >> std::countr_zero(image->blue_mask))};
      picture.pixels.push_back(static_cast<std::uint32_t>(pixel));
      if (IsBackground(c)) ++picture.background;
      if (IsCube(c)) ++picture.cube;
    }
  }
  XDestroyImage(image);
  return picture;
}

}  // namespace reliability
