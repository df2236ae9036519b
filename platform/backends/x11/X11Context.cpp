// What the X11 backend adds to the GLX driver's contexts: a window's GL child window (see
// X11PixelFormats.cpp) as what they are made current on and swapped, made anew before the
// first swap after a resize, and each swap marked for the frames' sync.
#include "X11Backend.h"

namespace plat::x11 {
XVisualInfo X11Backend::InheritedVisual(HWND parent) {
  if (const X11Window* window = FindWindow(parent)) return window->visual;
  return DefaultVisualInfo(connection_);
}

core::GLSurface X11Backend::SurfaceOf(core::WindowRecord& record) {
  const auto& window = static_cast<const X11Window&>(record);
  return core::GLSurface{window.dc, window.pixelFormat, window.glDrawable};
}

void X11Backend::PrepareToBind(core::WindowRecord& record) {
  auto& window = static_cast<X11Window&>(record);
  if (window.glWindow == None) return;
  if (window.glResizedBeforeSwap) RenewGLDrawable(window);
  window.glResizedBeforeSwap = false;
}

// A new GLX window has Mesa's drawable made again at the window's size.
void RenewGLDrawable(X11Window& window) {
  GlxDriver& glx = window.connection.Glx();
  DestroyGLDrawable(window);
  window.glDrawable = glx.CreateDrawable(glx.Config(window.pixelFormat), window.glWindow);
}

void X11Backend::Presented(core::WindowRecord& record) {
  auto& window = static_cast<X11Window&>(record);
  window.glSwapped = true;
  if (frameSync_.Paces()) frameSync_.Swapped(window, TimeNow());
}

}  // namespace plat::x11
