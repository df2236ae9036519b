// ogl_viewer_baseline [--release-context] FILE: the least that Xlib and GLX need to show a
// model the way oglview --orbit does: the same reading and drawing code (examples/viewer
// Model and ModelDrawing), an 800 by 600 child of an 800 by 600 window, the same camera
// turning by half a degree on every 10 ms tick from poll(), one frame per tick. The viewer's
// bench runs it beside oglview. --release-context makes the context current before each
// frame and releases it after, as the view does, so that what that costs can be told apart.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>

#include "ModelImport.h"
#include "OrbitFrame.h"
#include "ViewVisual.h"
#include "platform/OpenGL.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(10);
constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Windows {
  Window top = None;
  Window view = None;
  Colormap colormap = None;
};

Windows CreateWindows(Display* display, const XVisualInfo& visual, Atom deleteWindow, const char* title) {
  const Window root = DefaultRootWindow(display);
  Windows windows;
  XSetWindowAttributes attributes{};
  attributes.event_mask = StructureNotifyMask;
  windows.top = XCreateWindow(display, root, 0, 0, kWidth, kHeight, 0, CopyFromParent, InputOutput, CopyFromParent,
                              CWEventMask, &attributes);
  XStoreName(display, windows.top, title);
  XSetWMProtocols(display, windows.top, &deleteWindow, 1);
  windows.colormap = XCreateColormap(display, root, visual.visual, AllocNone);
  XSetWindowAttributes viewAttributes{};
  viewAttributes.colormap = windows.colormap;
  viewAttributes.event_mask = ExposureMask;
  windows.view = XCreateWindow(display, windows.top, 0, 0, kWidth, kHeight, 0, visual.depth, InputOutput, visual.visual,
                               CWColormap | CWEventMask, &viewAttributes);
  XMapWindow(display, windows.view);
  XMapWindow(display, windows.top);
  return windows;
}

// Events first, then a frame on each due tick; poll() on the connection until the next one.
struct Surface {
  Display* display;
  Window window;
  GLXContext context;
  bool releaseContext;
};

void Present(const Surface& surface, const viewer::Model& model, const viewerbench::Orbit& orbit) {
  if (surface.releaseContext) glXMakeCurrent(surface.display, surface.window, surface.context);
  viewerbench::DrawFrame(model, orbit, kWidth, kHeight);
  glXSwapBuffers(surface.display, surface.window);
  if (surface.releaseContext) glXMakeCurrent(surface.display, None, nullptr);
}

void Loop(const Surface& surface, const viewer::Model& model, viewerbench::Orbit orbit) {
  Display* display = surface.display;
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  bool exposed = false;
  Clock::time_point due = Clock::now();
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == Expose) exposed = true;
      if (event.type == ClientMessage && event.xclient.message_type == protocols &&
          static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
        return;
      }
    }
    const Clock::time_point now = Clock::now();
    if (exposed && due <= now) {
      due += ((now - due) / kTick + 1) * kTick;
      Present(surface, model, orbit);
      orbit.yaw += 0.5;
      continue;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, exposed ? static_cast<int>(std::clamp<decltype(wait)>(wait, 0, INT_MAX)) : -1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool releaseContext = argc == 3 && std::strcmp(argv[1], "--release-context") == 0;
  if (argc != (releaseContext ? 3 : 2)) {
    std::fprintf(stderr, "usage: ogl_viewer_baseline [--release-context] FILE\n");
    return 2;
  }
  const viewer::Model model = viewer::ImportModel(argv[argc - 1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  XVisualInfo* visual = bench::ChooseViewVisual(display);
  if (visual == nullptr) return 1;
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const Windows windows = CreateWindows(display, *visual, deleteWindow, "ogl_viewer_baseline");
  const GLXContext context = glXCreateContext(display, visual, nullptr, True);
  if (!releaseContext) glXMakeCurrent(display, windows.view, context);
  Loop({display, windows.view, context, releaseContext}, model, viewerbench::FitTo(model.Box()));
  glXMakeCurrent(display, None, nullptr);
  glXDestroyContext(display, context);
  XDestroyWindow(display, windows.top);
  XFreeColormap(display, windows.colormap);
  XFree(visual);
  XCloseDisplay(display);
  return 0;
}
