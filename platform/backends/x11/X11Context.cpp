// OpenGL contexts of the X11 backend: the GLX driver's, made current on a window's GL child
// window (see X11PixelFormats.cpp), and the buffer swap.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "X11Backend.h"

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
  if (window->glResizedBeforeSwap) RenewGLDrawable(*window);
  window->glResizedBeforeSwap = false;
  return connection_.Glx().MakeCurrent(window->glDrawable, context);
}

HGLRC X11Backend::wglGetCurrentContext() { return connection_.Glx().CurrentContext(); }

bool X11Backend::wglSwapIntervalEXT(int interval) { return connection_.Glx().SetSwapInterval(interval); }

int X11Backend::wglGetSwapIntervalEXT() { return connection_.Glx().SwapInterval(); }

GLProc X11Backend::wglGetProcAddress(const char* name) { return connection_.Glx().ProcAddress(name); }

// A new GLX window has Mesa's drawable made again at the window's size.
void RenewGLDrawable(X11Window& window) {
  GlxDriver& glx = window.connection.Glx();
  DestroyGLDrawable(window);
  window.glDrawable = glx.CreateDrawable(glx.Config(window.pixelFormat), window.glWindow);
}

bool X11Backend::SwapBuffers(HDC dc) {
  X11Window* window = FindWindowByDC<X11Window>(dc);
  if (window == nullptr || window->glDrawable == None) return false;
  glXSwapBuffers(connection_.XDisplay(), window->glDrawable);
  window->glSwapped = true;
  frameSync_.Swapped(*window, TimeNow());
  return true;
}

HDC X11Backend::wglGetCurrentDC() {
  const X11Window* window = FindWindowByGLWindow(glXGetCurrentDrawable());
  return window == nullptr ? 0 : window->dc;
}

}  // namespace plat::x11
