// Pixel formats of the X11 backend: the GLX driver's, on a window's device context; setting
// one on a window gives the window its GL child window of the format's visual.
#include <string>

#include "X11Backend.h"
#include "X11ErrorTrap.h"

namespace plat::x11 {

int X11Backend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  return Windows().FindByDC(dc) == nullptr ? 0 : glx_->Describe(format, size, descriptor);
}

int X11Backend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* descriptor) {
  return Windows().FindByDC(dc) == nullptr || descriptor == nullptr ? 0 : glx_->Choose(*descriptor);
}

bool X11Backend::wglChoosePixelFormatARB(HDC dc, const int* attributes, std::span<int> formats, unsigned& count) {
  count = 0;
  return Windows().FindByDC(dc) != nullptr && glx_->ChooseByAttributes(attributes, formats, count);
}

bool X11Backend::wglGetPixelFormatAttribivARB(HDC dc, int format, std::span<const int> attributes,
                                              std::span<int> values) {
  return Windows().FindByDC(dc) != nullptr && glx_->FormatAttributes(format, attributes, values);
}

std::string X11Backend::wglGetExtensionsStringARB(HDC dc) {
  return Windows().FindByDC(dc) == nullptr ? std::string() : glx_->Extensions();
}

bool X11Backend::TakePixelFormat(core::WindowRecord& record, int format) {
  const GLXFBConfig config = glx_->Config(format);
  if (config == nullptr) {
    return Fail(glx_->Missing().empty() ? "no pixel format " + std::to_string(format) : glx_->Missing(), false);
  }
  return MakeGLWindow(static_cast<X11Window&>(record), config);
}

bool X11Backend::MakeGLWindow(X11Window& window, GLXFBConfig config) {
  XVisualInfo* visual = glXGetVisualFromFBConfig(display_, config);
  if (visual == nullptr) return Fail("the pixel format has no visual", false);
  window.glVisual = *visual;
  XFree(visual);
  ErrorTrap trap(display_);
  window.colormap = XCreateColormap(display_, RootWindow(display_, screen_), window.glVisual.visual, AllocNone);
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  attributes.colormap = window.colormap;
  // Exposures only: pointer and key events go on to the window itself.
  attributes.event_mask = ExposureMask;
  window.glWindow =
      XCreateWindow(display_, window.handle, 0, 0, static_cast<unsigned>(window.xWidth),
                    static_cast<unsigned>(window.xHeight), 0, window.glVisual.depth, InputOutput,
                    window.glVisual.visual, CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);
  XMapWindow(display_, window.glWindow);
  const bool refused = trap.Failed();
  if (!refused) window.glDrawable = glx_->CreateDrawable(config, window.glWindow);
  if (window.glDrawable != None) return true;
  if (window.glWindow != None) XDestroyWindow(display_, window.glWindow);
  XFreeColormap(display_, window.colormap);
  window.glWindow = None;
  window.colormap = None;
  return refused ? Fail("the GL window was refused: " + trap.ErrorText(), false) : false;
}

void X11Backend::FitGLWindow(X11Window& window) {
  if (window.glWindow == None) return;
  if (!window.glSwapped) window.glResizedBeforeSwap = true;
  XResizeWindow(display_, window.glWindow, static_cast<unsigned>(window.xWidth), static_cast<unsigned>(window.xHeight));
}

X11Window* X11Backend::FindWindowByGLWindow(Window drawable) const {
  if (drawable == None) return nullptr;
  for (core::WindowRecord* record : Windows().InCreationOrder()) {
    auto* window = static_cast<X11Window*>(record);
    if (window->glWindow == drawable || window->glDrawable == drawable) return window;
  }
  return nullptr;
}

void X11Backend::DestroyGLDrawable(X11Window& window) {
  glx_->DestroyDrawable(window.glDrawable);
  window.glDrawable = None;
}

}  // namespace plat::x11
