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
  const Window elsewhere = window->glResizedBeforeSwap ? RenewDrawableSize(*window, *native) : None;
  window->glResizedBeforeSwap = false;
  const bool bound = glx_->MakeCurrent(window->glDrawable, context);
  if (elsewhere != None) XDestroyWindow(display_, elsewhere);
  return bound;
}

HGLRC X11Backend::wglGetCurrentContext() { return glx_->CurrentContext(); }

bool X11Backend::wglSwapIntervalEXT(int interval) { return glx_->SetSwapInterval(interval); }

int X11Backend::wglGetSwapIntervalEXT() { return glx_->SwapInterval(); }

GLProc X11Backend::wglGetProcAddress(const char* name) { return glx_->ProcAddress(name); }

// A new GLX window has Mesa's drawable made again at the window's size. A plain X window's
// drawable goes when its last context leaves it, and is made again at the next binding; a
// swap would do as well, but would show a frame.
Window X11Backend::RenewDrawableSize(X11Window& window, GLXContext context) {
  if (window.glDrawable == window.glWindow) return BindElsewhere(window, context);
  DestroyGLDrawable(window);
  window.glDrawable = glx_->CreateDrawable(glx_->Config(window.pixelFormat), window.glWindow);
  return None;
}

Window X11Backend::BindElsewhere(const X11Window& window, GLXContext context) {
  XSetWindowAttributes attributes{};
  attributes.colormap = window.colormap;
  ErrorTrap trap(display_);
  const Window other = XCreateWindow(display_, window.glWindow, 0, 0, 1, 1, 0, window.glVisual.depth, InputOutput,
                                     window.glVisual.visual, CWColormap, &attributes);
  if (trap.Failed()) {
    if (other != None) XDestroyWindow(display_, other);
    return None;
  }
  glXMakeCurrent(display_, other, context);
  return other;
}

bool X11Backend::SwapBuffers(HDC dc) {
  X11Window* window = FindWindowByDC<X11Window>(dc);
  if (window == nullptr || window->glWindow == None) return false;
  glXSwapBuffers(display_, window->glDrawable);
  window->glSwapped = true;
  return true;
}

HDC X11Backend::wglGetCurrentDC() {
  const X11Window* window = FindWindowByGLWindow(glXGetCurrentDrawable());
  return window == nullptr ? 0 : window->dc;
}

}  // namespace plat::x11
