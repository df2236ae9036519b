// The presented frame on X11: the window's pixels through a connection of its own, its GL
// child window included (it has the same depth).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "PresentedFrame.h"

namespace contextcheck {

PresentedFrame ReadPresentedFrame(plat::HWND window, int width, int height) {
  PresentedFrame frame;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {{}, "no display"};
  XImage* image =
      XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image != nullptr) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        frame.red.push_back(static_cast<std::uint8_t>((XGetPixel(image, x, y) & image->red_mask) >> 16));
      }
    }
    XDestroyImage(image);
  } else {
    frame.missing = "XGetImage gave nothing";
  }
  XCloseDisplay(display);
  return frame;
}

}  // namespace contextcheck
