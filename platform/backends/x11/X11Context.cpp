// OpenGL contexts of the X11 backend: the GLX driver's, made current on a window's GL child
// window (see X11PixelFormats.cpp), and the buffer swap.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "X11Backend.h"
#include "X11ErrorTrap.h"

namespace plat::x11 {
XVisualInfo X11Backend::InheritedVisual(HWND parent) {
  if (const X11Window* window = FindWindow(parent)) return window->visual;
  return DefaultVisualInfo(connection_);
}

HGLRC X11Backend::wglCreateContext(HDC dc) {
  const X11Window* window = FindWindowByDC<X11Window>(dc);
  return window == nullptr ? 0 : connection_.Glx().CreateContext(window->pixelFormat);
}

HGLRC X11Backend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  const X11Window* window = FindWindowByDC<X11Window>(dc);
  return window == nullptr ? 0 : connection_.Glx().CreateContext(window->pixelFormat, share, attributes);
}

bool X11Backend::wglDeleteContext(HGLRC context) { return connection_.Glx().DeleteContext(context); }

bool X11Backend::wglMakeCurrent(HDC dc, HGLRC context) {
  if (context == 0) return connection_.Glx().Release();
  X11Window* window = FindWindowByDC<X11Window>(dc);
  const GLXContext* native = connection_.Glx().Native(context);
  if (window == nullptr || native == nullptr || window->glWindow == None)
    return connection_.Glx().MakeCurrent(None, context);
  const Window elsewhere = window->glResizedBeforeSwap ? BindElsewhere(*window, *native) : None;
  window->glResizedBeforeSwap = false;
  const bool bound = connection_.Glx().MakeCurrent(window->glWindow, context);
  if (elsewhere != None) XDestroyWindow(connection_.XDisplay(), elsewhere);
  return bound;
}

HGLRC X11Backend::wglGetCurrentContext() { return connection_.Glx().CurrentContext(); }

bool X11Backend::wglSwapIntervalEXT(int interval) { return connection_.Glx().SetSwapInterval(interval); }

int X11Backend::wglGetSwapIntervalEXT() { return connection_.Glx().SwapInterval(); }

GLProc X11Backend::wglGetProcAddress(const char* name) { return connection_.Glx().ProcAddress(name); }

// Mesa asks a drawable for its size again when a context comes to it from another drawable;
// a swap would do as well, but would show a frame.
Window BindElsewhere(const X11Window& window, GLXContext context) {
  Display* display = window.connection.XDisplay();
  XSetWindowAttributes attributes{};
  attributes.colormap = window.colormap;
  ErrorTrap trap(display);
  const Window other = XCreateWindow(display, window.glWindow, 0, 0, 1, 1, 0, window.glVisual.depth, InputOutput,
                                     window.glVisual.visual, CWColormap, &attributes);
  if (trap.Failed()) {
    if (other != None) XDestroyWindow(display, other);
    return None;
  }
  glXMakeCurrent(display, other, context);
  return other;
}

bool X11Backend::SwapBuffers(HDC dc) {
  X11Window* window = FindWindowByDC<X11Window>(dc);
  if (window == nullptr || window->glWindow == None) return false;
  glXSwapBuffers(connection_.XDisplay(), window->glWindow);
  window->glSwapped = true;
  frameSync_.Swapped(*window, TimeNow());
  return true;
}

HDC X11Backend::wglGetCurrentDC() {
  const X11Window* window = FindWindowByGLWindow(glXGetCurrentDrawable());
  return window == nullptr ? 0 : window->dc;
}

}  // namespace plat::x11
