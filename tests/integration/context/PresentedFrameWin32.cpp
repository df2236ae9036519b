// The presented frame on Windows: not readable under Debian's Wine, whose OpenGL in a child
// window never reaches the screen (its X11DRV_GetDC gives such a window drawable 0).
#include "PresentedFrame.h"

namespace contextcheck {

PresentedFrame ReadPresentedFrame(plat::HWND /*window*/, int /*width*/, int /*height*/) {
  return {{}, "OpenGL in a child window does not reach the screen under this Wine"};
}

}  // namespace contextcheck
