// Our own program beside the views: the least that Xlib and GLX need for one window of N
// viewports in the views' grid, with one context bound throughout, each viewport drawing the
// frame a view draws (ViewportFrame.h); one swap for all of them on each 10 ms tick of a grid
// kept with poll(), as the library's timer keeps it. After --seconds it prints its figures.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "ViewVisual.h"
#include "ViewportFrame.h"
#include "ViewsGrid.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(10);

Window CreateWindow(Display* display, const XVisualInfo& visual, Colormap colormap, int width, int height) {
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.colormap = colormap;
  attributes.event_mask = ExposureMask | StructureNotifyMask;
  const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, visual.depth,
                                      InputOutput, visual.visual, CWBackPixmap | CWColormap | CWEventMask, &attributes);
  XStoreName(display, window, "ogl_xlib_views");
  XMapWindow(display, window);
  return window;
}

// Returns once the window's first Expose has come: no tick counts before it can be drawn.
void WaitForExpose(Display* display, Window window) {
  XEvent event;
  do XWindowEvent(display, window, ExposureMask, &event);
  while (event.type != Expose);
}

// Sleeps on the connection until the next grid point, taking the events that come meanwhile.
void WaitForTick(Display* display, Clock::time_point due) {
  for (Clock::time_point now = Clock::now(); now < due; now = Clock::now()) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(std::max<decltype(wait)>(wait, 0)));
  }
}

void RunTicks(Display* display, Window window, const viewsbench::Options& options) {
  const int columns = viewsbench::Columns(options.views);
  const int height = viewsbench::Rows(options.views) * viewsbench::kViewHeight;
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  viewsbench::RunFigures figures;
  figures.Start();
  Clock::time_point due = Clock::now() + kTick;
  while (static_cast<double>(figures.Ticks()) < options.seconds * 100.0) {
    WaitForTick(display, due);
    // Grid points passed while busy merge into this one tick, as the library's timer does.
    const Clock::time_point now = Clock::now();
    due += kTick;
    if (due <= now) due += ((now - due) / kTick + 1) * kTick;
    figures.Tick();
    for (int i = 0; i < options.views; ++i) {
      viewsbench::DrawViewport(i, columns, height, figures.Ticks());
      figures.Frame();
    }
    glXSwapBuffers(display, window);
  }
  figures.Print();
}

}  // namespace

int main(int argc, char** argv) {
  viewsbench::Options options;
  if (!viewsbench::ReadOptions(argc, argv, options, false)) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  XVisualInfo* visual = bench::ChooseViewVisual(display);
  if (visual == nullptr) return 1;
  const Colormap colormap = XCreateColormap(display, DefaultRootWindow(display), visual->visual, AllocNone);
  const Window window =
      CreateWindow(display, *visual, colormap, viewsbench::Columns(options.views) * viewsbench::kViewWidth,
                   viewsbench::Rows(options.views) * viewsbench::kViewHeight);
  const GLXContext context = glXCreateContext(display, visual, nullptr, True);
  glXMakeCurrent(display, window, context);
  WaitForExpose(display, window);
  RunTicks(display, window, options);
  glXMakeCurrent(display, None, nullptr);
  glXDestroyContext(display, context);
  XDestroyWindow(display, window);
  XFreeColormap(display, colormap);
  XFree(visual);
  XCloseDisplay(display);
  return 0;
}
