// The Xlib calls by which a program paints outside OpenGL, interposed to log them before
// they go on: "fill <drawable> <x> <y> <width> <height> <includes children: 0|1>",
// "clear <drawable>", and the windows made, "window <id> <parent> <background: none|pixel|
// pixmap|unset>", so that a test can tell what ever painted a view's area. Each line ends
// with the CLOCK_MONOTONIC time in nanoseconds. The GLX windows made are remembered with
// their X windows, so that a frame's geometry names the window a person sees.
#include "DrawLog.h"

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "SwapLog.h"

namespace swapcounter {
namespace {

// Looks a function up with RTLD_NEXT, which searches only the libraries loaded after this one, so
// a wrapper reaches Xlib's function instead of calling itself. Each wrapper keeps the result in a
// function-local static, so the lookup runs once, on that wrapper's first call, and a missing
// symbol aborts there.
template <class Function>
Function Real(const char* name) {
  auto* real = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
  if (real == nullptr) {
    std::fprintf(stderr, "ogl_swapcounter: %s not found behind the preloaded library\n", name);
    std::abort();
  }
  return real;
}

// Adds the time as the last argument, so every format must end in a "%lld" for which the caller
// passes nothing: "clear %lu %lld\n" is called with the window alone.
template <class... Args>
void Line(const char* format, Args... args) {
  char line[160];
  // snprintf returns the length the whole text needs, even when it cuts it, and Write trusts that
  // number; a new format must therefore fit in the buffer at its widest values.
  const int length = std::snprintf(line, sizeof line, format, args..., static_cast<long long>(MonotonicNanoseconds()));
  TheLog().Write(line, length);
}

// A pixel wins when both bits are set, as in X itself. The attributes are read only when
// CWBackPixmap is set, so a null pointer with a mask of 0 gives "unset". ParentRelative counts as
// "pixmap".
const char* Background(unsigned long mask, const XSetWindowAttributes* attributes) {
  if ((mask & CWBackPixel) != 0) return "pixel";
  if ((mask & CWBackPixmap) == 0) return "unset";
  return attributes->background_pixmap == None ? "none" : "pixmap";
}

// GLX window -> its X window.
std::map<GLXDrawable, Window>& GlxWindows() {
  static std::map<GLXDrawable, Window> windows;
  return windows;
}

Window WindowOf(GLXDrawable drawable) {
  const auto found = GlxWindows().find(drawable);
  return found != GlxWindows().end() ? found->second : drawable;
}

}  // namespace

void RecordGeometry(Display* display, GLXDrawable drawable, std::uint64_t swap) {
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  Window root = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  const Window window = WindowOf(drawable);
  XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
  Line("geometry %llu %lu %d %d %u %u %lld\n", static_cast<unsigned long long>(swap), window, viewport[2], viewport[3],
       width, height);
}

}  // namespace swapcounter

using swapcounter::Background;
using swapcounter::GlxWindows;
using swapcounter::Line;
using swapcounter::Real;

extern "C" {

__attribute__((visibility("default"))) int XFillRectangle(Display* display, Drawable drawable, GC gc, int x, int y,
                                                          unsigned width, unsigned height) {
  static const auto real = Real<int (*)(Display*, Drawable, GC, int, int, unsigned, unsigned)>("XFillRectangle");
  XGCValues values{};
  // The mode is a property of the GC, not of the call; with IncludeInferiors the fill also paints
  // over child windows.
  XGetGCValues(display, gc, GCSubwindowMode, &values);
  Line("fill %lu %d %d %u %u %d %lld\n", drawable, x, y, width, height,
       values.subwindow_mode == IncludeInferiors ? 1 : 0);
  return real(display, drawable, gc, x, y, width, height);
}

__attribute__((visibility("default"))) int XClearArea(Display* display, Window window, int x, int y, unsigned width,
                                                      unsigned height, Bool exposures) {
  static const auto real = Real<int (*)(Display*, Window, int, int, unsigned, unsigned, Bool)>("XClearArea");
  // The cleared rectangle is left out, so a partial clear logs the same line as XClearWindow.
  Line("clear %lu %lld\n", window);
  return real(display, window, x, y, width, height, exposures);
}

__attribute__((visibility("default"))) int XClearWindow(Display* display, Window window) {
  static const auto real = Real<int (*)(Display*, Window)>("XClearWindow");
  Line("clear %lu %lld\n", window);
  return real(display, window);
}

__attribute__((visibility("default"))) Window XCreateWindow(Display* display, Window parent, int x, int y,
                                                            unsigned width, unsigned height, unsigned border, int depth,
                                                            unsigned windowClass, Visual* visual, unsigned long mask,
                                                            XSetWindowAttributes* attributes) {
  static const auto real = Real<Window (*)(Display*, Window, int, int, unsigned, unsigned, unsigned, int, unsigned,
                                           Visual*, unsigned long, XSetWindowAttributes*)>("XCreateWindow");
  // Runs before the logging, unlike in the other wrappers, because the new window's id is its
  // result.
  const Window made = real(display, parent, x, y, width, height, border, depth, windowClass, visual, mask, attributes);
  Line("window %lu %lu %s %lld\n", made, parent, Background(mask, attributes));
  return made;
}

__attribute__((visibility("default"))) GLXWindow glXCreateWindow(Display* display, GLXFBConfig config, Window window,
                                                                 const int* attributes) {
  static const auto real = Real<GLXWindow (*)(Display*, GLXFBConfig, Window, const int*)>("glXCreateWindow");
  const GLXWindow made = real(display, config, window, attributes);
  if (made != None) GlxWindows()[made] = window;
  return made;
}

__attribute__((visibility("default"))) void glXDestroyWindow(Display* display, GLXWindow window) {
  static const auto real = Real<void (*)(Display*, GLXWindow)>("glXDestroyWindow");
  GlxWindows().erase(window);
  real(display, window);
}

}  // extern "C"
