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
  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(DefaultVisual(display_, screen_));
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(display_, VisualIDMask, &wanted, &count);
  if (found == nullptr) return XVisualInfo{};
  const XVisualInfo visual = *found;
  XFree(found);
  return visual;
}

HGLRC X11Backend::wglCreateContext(HDC dc) {
  const X11Window* window = FindWindowByDC<X11Window>(dc);
  return window == nullptr ? 0 : glx_->CreateContext(window->pixelFormat);
}

HGLRC X11Backend::wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
  const X11Window* window = FindWindowByDC<X11Window>(dc);
  return window == nullptr ? 0 : glx_->CreateContext(window->pixelFormat, share, attributes);
}

bool X11Backend::wglDeleteContext(HGLRC context) { return glx_->DeleteContext(context); }

bool X11Backend::wglMakeCurrent(HDC dc, HGLRC context) {
  if (context == 0) return glx_->Release();
  X11Window* window = FindWindowByDC<X11Window>(dc);
  const GLXContext* native = glx_->Native(context);
  if (window == nullptr || native == nullptr || window->glWindow == None) return glx_->MakeCurrent(None, context);
  if (window->glResizedBeforeSwap) RenewGLDrawable(*window);
  window->glResizedBeforeSwap = false;
  return glx_->MakeCurrent(window->glDrawable, context);
}

HGLRC X11Backend::wglGetCurrentContext() { return glx_->CurrentContext(); }

bool X11Backend::wglSwapIntervalEXT(int interval) { return glx_->SetSwapInterval(interval); }

int X11Backend::wglGetSwapIntervalEXT() { return glx_->SwapInterval(); }

GLProc X11Backend::wglGetProcAddress(const char* name) { return glx_->ProcAddress(name); }

// A new GLX window has Mesa's drawable made again at the window's size.
void X11Backend::RenewGLDrawable(X11Window& window) {
  DestroyGLDrawable(window);
  window.glDrawable = glx_->CreateDrawable(glx_->Config(window.pixelFormat), window.glWindow);
}

bool X11Backend::SwapBuffers(HDC dc) {
  X11Window* window = FindWindowByDC<X11Window>(dc);
  if (window == nullptr || window->glDrawable == None) return false;
  glXSwapBuffers(display_, window->glDrawable);
  window->glSwapped = true;
  return true;
}

HDC X11Backend::wglGetCurrentDC() {
  const X11Window* window = FindWindowByGLWindow(glXGetCurrentDrawable());
  return window == nullptr ? 0 : window->dc;
}

}  // namespace plat::x11
