// Pixel formats of the X11 backend: setting one of the GLX driver's on a window gives the
// window its GL child window of the format's visual.
#include <string>

#include "X11Backend.h"
#include "X11ErrorTrap.h"

namespace plat::x11 {

bool X11Backend::TakePixelFormat(core::WindowRecord& record, int format) {
  const GLXFBConfig config = connection_.Glx().Config(format);
  if (config == nullptr) {
    return Fail(
        connection_.Glx().Missing().empty() ? "no pixel format " + std::to_string(format) : connection_.Glx().Missing(),
        false);
  }
  auto& window = static_cast<X11Window&>(record);
  if (!MakeGLWindow(window, config)) return false;
  PaceFrames(window);
  return true;
}

bool MakeGLWindow(X11Window& window, GLXFBConfig config) {
  Display* display = window.connection.XDisplay();
  GlxDriver& glx = window.connection.Glx();
  XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
  if (visual == nullptr) return glx.Fail("the pixel format has no visual", false);
  window.glVisual = *visual;
  XFree(visual);
  ErrorTrap trap(display);
  window.colormap = XCreateColormap(display, window.connection.Root(), window.glVisual.visual, AllocNone);
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  attributes.colormap = window.colormap;
  // Exposures only: pointer and key events go on to the window itself.
  attributes.event_mask = ExposureMask;
  window.glWindow =
      XCreateWindow(display, window.handle, 0, 0, static_cast<unsigned>(window.xWidth),
                    static_cast<unsigned>(window.xHeight), 0, window.glVisual.depth, InputOutput,
                    window.glVisual.visual, CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);
  XMapWindow(display, window.glWindow);
  const bool refused = trap.Failed();
  if (!refused) window.glDrawable = glx.CreateDrawable(config, window.glWindow);
  if (window.glDrawable != None) return true;
  if (window.glWindow != None) XDestroyWindow(display, window.glWindow);
  XFreeColormap(display, window.colormap);
  window.glWindow = None;
  window.colormap = None;
  return refused ? glx.Fail("the GL window was refused: " + trap.ErrorText(), false) : false;
}

void FitGLWindow(X11Window& window) {
  if (window.glWindow == None) return;
  if (!window.glSwapped) window.glResizedBeforeSwap = true;
  XResizeWindow(window.connection.XDisplay(), window.glWindow, static_cast<unsigned>(window.xWidth),
                static_cast<unsigned>(window.xHeight));
}

X11Window* X11Backend::FindWindowByGLWindow(Window drawable) const {
  if (drawable == None) return nullptr;
  for (core::WindowRecord* record : Windows().InCreationOrder()) {
    auto* window = static_cast<X11Window*>(record);
    if (window->glWindow == drawable || window->glDrawable == drawable) return window;
  }
  return nullptr;
}

void DestroyGLDrawable(X11Window& window) {
  window.connection.Glx().DestroyDrawable(window.glDrawable);
  window.glDrawable = None;
}

}  // namespace plat::x11
