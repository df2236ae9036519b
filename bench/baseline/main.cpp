// The baseline program: the least that Xlib and GLX need to show the demo's frame in a
// 297 by 249 child window of a 435 by 300 top-level window, on a 10 ms tick from poll(),
// one frame per tick. The benchmarks run it beside the demo to tell what the demo adds.
//
// Options: --no-timer draws the first frame only and then sleeps until an event arrives;
// --release-context makes the context current before each frame and releases it after,
// as the view does, so that the cost of that release can be told apart; --samples N asks
// for the visual that a view with Samples = N gets (the same FB config request).
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Frame.h"
#include "MultisampledConfig.h"
#include "ViewVisual.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(10);

struct Options {
  bool timer = true;
  bool releaseContext = false;
  int samples = 0;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-timer") == 0) {
      options.timer = false;
    } else if (std::strcmp(argv[i], "--release-context") == 0) {
      options.releaseContext = true;
    } else if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc) {
      options.samples = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: ogl_baseline [--no-timer] [--release-context] [--samples N]\n");
      return false;
    }
  }
  return true;
}

// The same choice as the demo's: the deepest depth buffer with 8-bit colour channels; with
// samples, the view's request for them.
XVisualInfo* ChooseVisual(Display* display, int samples) {
  if (samples > 0) {
    const GLXFBConfig config = bench::ChooseMultisampledConfig(display, samples);
    return config != nullptr ? glXGetVisualFromFBConfig(display, config) : nullptr;
  }
  return bench::ChooseViewVisual(display);
}

struct Windows {
  Window top = None;
  Window view = None;
  Colormap colormap = None;
};

Windows CreateWindows(Display* display, const XVisualInfo& visual, Atom deleteWindow) {
  const Window root = DefaultRootWindow(display);
  Windows windows;
  XSetWindowAttributes attributes{};
  attributes.event_mask = StructureNotifyMask;
  attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
  windows.top = XCreateWindow(display, root, 239, 122, 435, 300, 0, CopyFromParent, InputOutput, CopyFromParent,
                              CWBackPixel | CWEventMask, &attributes);
  XStoreName(display, windows.top, "ogl_baseline");
  XSetWMProtocols(display, windows.top, &deleteWindow, 1);

  windows.colormap = XCreateColormap(display, root, visual.visual, AllocNone);
  XSetWindowAttributes viewAttributes{};
  viewAttributes.background_pixmap = None;
  viewAttributes.colormap = windows.colormap;
  viewAttributes.event_mask = ExposureMask | StructureNotifyMask;
  windows.view = XCreateWindow(display, windows.top, 8, 8, bench::kViewWidth, bench::kViewHeight, 0, visual.depth,
                               InputOutput, visual.visual, CWBackPixmap | CWColormap | CWEventMask, &viewAttributes);
  XMapWindow(display, windows.view);
  XMapWindow(display, windows.top);
  return windows;
}

// The loop: events first, then a pending frame, then a due tick; the wait is poll() on the
// connection until the next grid point, or without a timeout when no timer runs.
int Run(const Options& options) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "ogl_baseline: cannot open the display\n");
    return 1;
  }
  XVisualInfo* visual = ChooseVisual(display, options.samples);
  if (visual == nullptr) {
    std::fprintf(stderr, "ogl_baseline: no double-buffered RGBA visual\n");
    return 1;
  }
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const Windows windows = CreateWindows(display, *visual, deleteWindow);
  const GLXContext context = glXCreateContext(display, visual, nullptr, True);
  if (!options.releaseContext) glXMakeCurrent(display, windows.view, context);

  int angle = 45;
  bool exposed = false;
  bool framePending = true;
  bool quit = false;
  Clock::time_point due = Clock::now() + kTick;
  while (!quit) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == Expose && event.xexpose.window == windows.view) {
        exposed = true;
        framePending = true;
      } else if (event.type == ClientMessage && event.xclient.message_type == protocols &&
                 static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
        quit = true;
      }
    }
    if (quit) break;
    if (framePending && exposed) {
      framePending = false;
      if (options.releaseContext) glXMakeCurrent(display, windows.view, context);
      bench::DrawDemoFrame(angle);
      glXSwapBuffers(display, windows.view);
      if (options.releaseContext) glXMakeCurrent(display, None, nullptr);
      continue;
    }
    const Clock::time_point now = Clock::now();
    if (options.timer && due <= now) {
      // Grid points passed while busy merge into this one tick.
      due += kTick;
      if (due <= now) due += ((now - due) / kTick + 1) * kTick;
      angle = angle == 359 ? 0 : angle + 1;
      framePending = true;
      continue;
    }
    XFlush(display);
    if (XEventsQueued(display, QueuedAlready) > 0) continue;
    int timeout = -1;
    if (options.timer) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
      timeout = static_cast<int>(std::clamp<decltype(wait)>(wait, 0, INT_MAX));
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, timeout);
  }

  glXMakeCurrent(display, None, nullptr);
  glXDestroyContext(display, context);
  XDestroyWindow(display, windows.top);
  XFreeColormap(display, windows.colormap);
  XFree(visual);
  XCloseDisplay(display);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  return Run(options);
}
