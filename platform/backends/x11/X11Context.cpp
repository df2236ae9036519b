// Device contexts, pixel formats, palettes and OpenGL contexts of the X11 backend. A
// window's device context stands for the window itself; its one pixel format is the GLX
// visual that the window was created with.
#include <algorithm>
#include <bit>
#include <utility>

#include "X11Backend.h"
#include "X11ErrorTrap.h"

namespace plat::x11 {
namespace {

struct Channel {
  std::uint8_t bits = 0;
  std::uint8_t shift = 0;
};

Channel ChannelOf(unsigned long mask) {
  if (mask == 0) return {};
  return Channel{static_cast<std::uint8_t>(std::popcount(mask)), static_cast<std::uint8_t>(std::countr_zero(mask))};
}

}  // namespace

XVisualInfo X11Backend::ChooseGLVisual() {
  // glXChooseVisual prefers the largest buffers of at least the sizes asked for, so asking
  // for a 32-bit depth buffer first and then for any finds the deepest one; the colour
  // sizes relax only when no 8/8/8 visual is there at all.
  for (const int colorBits : {8, 1}) {
    for (const int depthBits : {32, 1, 0}) {
      int attributes[] = {GLX_RGBA,  GLX_RED_SIZE,   colorBits, GLX_GREEN_SIZE,   colorBits, GLX_BLUE_SIZE,
                          colorBits, GLX_DEPTH_SIZE, depthBits, GLX_DOUBLEBUFFER, None};
      if (XVisualInfo* found = glXChooseVisual(display_, screen_, attributes)) {
        const XVisualInfo chosen = *found;
        XFree(found);
        return chosen;
      }
    }
  }
  return XVisualInfo{};
}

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

int X11Backend::GLAttribute(const XVisualInfo& visual, int attribute) {
  int value = 0;
  XVisualInfo copy = visual;
  return glXGetConfig(display_, &copy, attribute, &value) == 0 ? value : 0;
}

HDC X11Backend::GetDC(HWND window) {
  const X11Window* found = FindWindow(window);
  return found == nullptr ? 0 : found->dc;
}

// The window keeps its own device context, so releasing it only confirms the pair.
int X11Backend::ReleaseDC(HWND window, HDC dc) {
  const X11Window* found = FindWindow(window);
  return found != nullptr && found->dc == dc ? 1 : 0;
}

int X11Backend::DescribePixelFormat(HDC dc, int format, unsigned size, PixelFormatDescriptor* descriptor) {
  const X11Window* window = FindWindowByDC(dc);
  if (window == nullptr) return 0;
  if (descriptor == nullptr) return 1;
  if (format != 1 || size < sizeof(PixelFormatDescriptor)) return 0;
  const XVisualInfo& visual = window->visual;
  const Channel red = ChannelOf(visual.red_mask);
  const Channel green = ChannelOf(visual.green_mask);
  const Channel blue = ChannelOf(visual.blue_mask);
  PixelFormatDescriptor d;
  d.nSize = sizeof(PixelFormatDescriptor);
  d.nVersion = 1;
  d.dwFlags = PFD_DRAW_TO_WINDOW;
  if (GLAttribute(visual, GLX_USE_GL) != 0) d.dwFlags |= PFD_SUPPORT_OPENGL;
  if (GLAttribute(visual, GLX_DOUBLEBUFFER) != 0) d.dwFlags |= PFD_DOUBLEBUFFER;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cColorBits = static_cast<std::uint8_t>(red.bits + green.bits + blue.bits);
  d.cRedBits = red.bits;
  d.cRedShift = red.shift;
  d.cGreenBits = green.bits;
  d.cGreenShift = green.shift;
  d.cBlueBits = blue.bits;
  d.cBlueShift = blue.shift;
  d.cDepthBits = static_cast<std::uint8_t>(GLAttribute(visual, GLX_DEPTH_SIZE));
  d.iLayerType = PFD_MAIN_PLANE;
  *descriptor = d;
  return 1;
}

// The visual was matched when the window was made; there is nothing left to choose.
int X11Backend::ChoosePixelFormat(HDC dc, const PixelFormatDescriptor* /*descriptor*/) {
  return FindWindowByDC(dc) != nullptr ? 1 : 0;
}

bool X11Backend::SetPixelFormat(HDC dc, int format, const PixelFormatDescriptor* /*descriptor*/) {
  X11Window* window = FindWindowByDC(dc);
  if (window == nullptr || format != 1) return false;
  // Like Win32, a window takes its pixel format once; the same one again changes nothing.
  if (window->pixelFormat != 0) return window->pixelFormat == format;
  window->pixelFormat = format;
  return true;
}

// TrueColor visuals map colours by themselves: palettes are only kept in the books.
HPALETTE X11Backend::CreatePalette(const LogPalette* palette) {
  if (palette == nullptr) return 0;
  const HPALETTE handle = nextPalette_++;
  palettes_.insert(handle);
  return handle;
}

HPALETTE X11Backend::SelectPalette(HDC dc, HPALETTE palette, bool /*forceBackground*/) {
  X11Window* window = FindWindowByDC(dc);
  if (window == nullptr) return 0;
  return std::exchange(window->selectedPalette, palette);
}

unsigned X11Backend::RealizePalette(HDC /*dc*/) { return 0; }

bool X11Backend::DeleteObject(HPALETTE object) { return palettes_.erase(object) != 0; }

HGLRC X11Backend::wglCreateContext(HDC dc) {
  X11Window* window = FindWindowByDC(dc);
  if (window == nullptr || GLAttribute(window->visual, GLX_USE_GL) == 0) return 0;
  ErrorTrap trap(display_);
  const GLXContext context = glXCreateContext(display_, &window->visual, nullptr, True);
  if (trap.Failed()) {
    if (context != nullptr) glXDestroyContext(display_, context);
    return 0;
  }
  if (context == nullptr) return 0;
  const HGLRC handle = nextContext_++;
  contexts_.emplace(handle, context);
  return handle;
}

bool X11Backend::wglDeleteContext(HGLRC context) {
  const auto it = contexts_.find(context);
  if (it == contexts_.end()) return false;
  // As on Win32, deleting the current context leaves the thread without one.
  if (glXGetCurrentContext() == it->second) glXMakeCurrent(display_, None, nullptr);
  glXDestroyContext(display_, it->second);
  contexts_.erase(it);
  return true;
}

bool X11Backend::wglMakeCurrent(HDC dc, HGLRC context) {
  if (context == 0) return glXMakeCurrent(display_, None, nullptr) == True;
  const X11Window* window = FindWindowByDC(dc);
  const auto it = contexts_.find(context);
  if (window == nullptr || it == contexts_.end()) return false;
  return glXMakeCurrent(display_, window->handle, it->second) == True;
}

HGLRC X11Backend::wglGetCurrentContext() {
  const GLXContext current = glXGetCurrentContext();
  if (current == nullptr) return 0;
  const auto it =
      std::find_if(contexts_.begin(), contexts_.end(), [current](const auto& c) { return c.second == current; });
  return it == contexts_.end() ? 0 : it->first;
}

bool X11Backend::SwapBuffers(HDC dc) {
  const X11Window* window = FindWindowByDC(dc);
  if (window == nullptr) return false;
  glXSwapBuffers(display_, window->handle);
  return true;
}

}  // namespace plat::x11
