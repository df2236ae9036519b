// The visual that a view gets by default (ViewVisual.h).
#include "ViewVisual.h"

#include <GL/glx.h>

#include <initializer_list>

namespace bench {

XVisualInfo* ChooseViewVisual(Display* display) {
  for (const int depthBits : {32, 1, 0}) {
    int attributes[] = {GLX_RGBA, GLX_RED_SIZE,   8,         GLX_GREEN_SIZE,   8,   GLX_BLUE_SIZE,
                        8,        GLX_DEPTH_SIZE, depthBits, GLX_DOUBLEBUFFER, None};
    if (XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes)) return visual;
  }
  return nullptr;
}

}  // namespace bench
