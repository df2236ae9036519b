// The core-profile baseline: the least that Xlib, GLX and libepoxy need to draw the
// core-profile example's frame (examples/core_triangle: the same shaders, vertex buffer,
// 4x multisampled format and GL 3.3 core context, the same camera turned one degree per
// 10 ms tick) in a 400 by 300 child of a 400 by 300 window, one frame per tick from poll(),
// its context current throughout. The benchmarks run it beside the example.
#include <epoxy/gl.h>
// After libepoxy, which must come before any other OpenGL header; GLX is the system's own,
// so that the probes preloaded into the process see every swap.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "CoreScene.h"
#include "MultisampledConfig.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(10);
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The creation function is a GLX extension, so its address is asked for at run time. A null
// result, from the lookup or from the creation itself, reaches Run, which reports it and ends.
GLXContext CreateCoreContext(Display* display, GLXFBConfig config) {
  const auto create = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
  const int attributes[] = {
      GLX_CONTEXT_MAJOR_VERSION_ARB,    3,   GLX_CONTEXT_MINOR_VERSION_ARB, 3, GLX_CONTEXT_PROFILE_MASK_ARB,
      GLX_CONTEXT_CORE_PROFILE_BIT_ARB, None};
  return create != nullptr ? create(display, config, nullptr, True, attributes) : nullptr;
}

GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// The GL names that MakeScene creates and DrawFrame uses. A location of -1 is what GL returns for
// a uniform it does not find, and setting a uniform there is silently ignored.
struct Scene {
  GLuint program = 0;
  GLuint vertexArray = 0;
  GLuint buffer = 0;
  GLint projection = -1;
  GLint viewing = -1;
};

// Needs the context to be current already, as the calls create objects in it.
Scene MakeScene() {
  Scene scene;
  scene.program = glCreateProgram();
  glAttachShader(scene.program, Compile(GL_VERTEX_SHADER, example::kVertexShader));
  glAttachShader(scene.program, Compile(GL_FRAGMENT_SHADER, example::kFragmentShader));
  glLinkProgram(scene.program);
  scene.projection = glGetUniformLocation(scene.program, "projection");
  scene.viewing = glGetUniformLocation(scene.program, "viewing");
  glGenVertexArrays(1, &scene.vertexArray);
  // A core profile has no default vertex array, so one must be bound before the attribute calls
  // below, which record their state in it.
  glBindVertexArray(scene.vertexArray);
  glGenBuffers(1, &scene.buffer);
  glBindBuffer(GL_ARRAY_BUFFER, scene.buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof example::kTriangle, example::kTriangle, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, example::kStride, nullptr);
  // Each attribute takes the buffer bound at the time of its call. Attribute 1 starts three
  // floats, 12 bytes, into the vertex, after the three floats of attribute 0; both step by the
  // same stride.
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, example::kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  return scene;
}

// The example's frame: the view's clears and viewport, then its paint handler, with the
// camera (at z 3, 45 degrees, 0.1 to 10) turned by `degrees` on the projection.
void DrawFrame(const Scene& scene, float degrees) {
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearColor(0.0F, 0.0F, 128.0F / 255.0F, 1.0F);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(0, 0, kWidth, kHeight);
  glm::mat4 projection = glm::perspective(glm::radians(45.0F), static_cast<float>(kWidth) / kHeight, 0.1F, 10.0F);
  // The rotation is multiplied on the right of the perspective, so it acts on eye coordinates,
  // about the viewing axis, before the aspect ratio is applied. The picture turns round the
  // window's centre without being squeezed.
  projection = glm::rotate(projection, glm::radians(degrees), glm::vec3(0, 0, 1));
  // A camera at z 3 is a scene moved by -3: a point at z 0 lies 3 units ahead, between the planes
  // at 0.1 and 10.
  const glm::mat4 viewing = glm::translate(glm::mat4(1.0F), glm::vec3(0, 0, -3));
  glUseProgram(scene.program);
  glUniformMatrix4fv(scene.projection, 1, GL_FALSE, glm::value_ptr(projection));
  glUniformMatrix4fv(scene.viewing, 1, GL_FALSE, glm::value_ptr(viewing));
  glBindVertexArray(scene.vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

struct Windows {
  Window top = None;
  Window view = None;
};

// The view is mapped before its parent, so both appear together when the top window is mapped.
Windows CreateWindows(Display* display, const XVisualInfo& visual, Atom deleteWindow) {
  const Window root = DefaultRootWindow(display);
  Windows windows;
  XSetWindowAttributes attributes{};
  attributes.event_mask = StructureNotifyMask;
  windows.top = XCreateWindow(display, root, 200, 120, kWidth, kHeight, 0, CopyFromParent, InputOutput, CopyFromParent,
                              CWEventMask, &attributes);
  XStoreName(display, windows.top, "ogl_baseline_core");
  // With this protocol set, a close request arrives as a client message for HandleEvents to find,
  // and Run can end in order.
  XSetWMProtocols(display, windows.top, &deleteWindow, 1);
  XSetWindowAttributes viewAttributes{};
  viewAttributes.background_pixmap = None;
  // The view's visual may differ from its parent's, and then it cannot inherit the parent's
  // colormap; it needs one made for its own visual.
  viewAttributes.colormap = XCreateColormap(display, root, visual.visual, AllocNone);
  viewAttributes.event_mask = ExposureMask;
  windows.view = XCreateWindow(display, windows.top, 0, 0, kWidth, kHeight, 0, visual.depth, InputOutput, visual.visual,
                               CWBackPixmap | CWColormap | CWEventMask, &viewAttributes);
  XMapWindow(display, windows.view);
  XMapWindow(display, windows.top);
  return windows;
}

// Empties the event queue and returns false at a close request, leaving later events unread.
// `exposed` is only ever set, not cleared, so one Expose on the view starts the drawing for good;
// later ones cause no extra frame, as the next tick redraws anyway.
bool HandleEvents(Display* display, const Windows& windows, Atom protocols, Atom deleteWindow, bool& exposed) {
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && event.xexpose.window == windows.view) exposed = true;
    if (event.type == ClientMessage && event.xclient.message_type == protocols &&
        static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
      return false;
    }
  }
  return true;
}

// Order matters: the config gives the visual for the windows and is used again for the context, so
// that the two fit together, and the context is made current before MakeScene. Each turn of the
// loop then reads events, draws if a tick is due, or else sleeps.
int Run() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::fprintf(stderr, "ogl_baseline_core: cannot open the display\n"), 1;
  // The example's view asks for 4 samples.
  const GLXFBConfig config = bench::ChooseMultisampledConfig(display, 4);
  XVisualInfo* visual = config != nullptr ? glXGetVisualFromFBConfig(display, config) : nullptr;
  if (visual == nullptr) return std::fprintf(stderr, "ogl_baseline_core: no 4x multisampled config\n"), 1;
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const Windows windows = CreateWindows(display, *visual, deleteWindow);
  const GLXContext context = CreateCoreContext(display, config);
  if (context == nullptr) return std::fprintf(stderr, "ogl_baseline_core: no GL 3.3 core context\n"), 1;
  glXMakeCurrent(display, windows.view, context);
  const Scene scene = MakeScene();
  float degrees = 10.0F;
  bool exposed = false;
  Clock::time_point due = Clock::now() + kTick;
  while (HandleEvents(display, windows, protocols, deleteWindow, exposed)) {
    const Clock::time_point now = Clock::now();
    if (exposed && due <= now) {
      // Missed ticks merge into one frame and the grid is kept. With due at 10 ms and now at 47,
      // due becomes 20, then gains (27 / 10 + 1) * 10 = 30 and ends at 50.
      due += kTick;
      if (due <= now) due += ((now - due) / kTick + 1) * kTick;
      // The angle moves one step per drawn frame, however many ticks were merged, and wraps below
      // 360: with a step of 1, 359 is followed by 0. The step comes before the drawing, so the
      // first frame shows 11, not 10.
      degrees = degrees + example::kTurnPerTick >= 360.0F ? degrees + example::kTurnPerTick - 360.0F
                                                          : degrees + example::kTurnPerTick;
      DrawFrame(scene, degrees);
      glXSwapBuffers(display, windows.view);
      continue;
    }
    XFlush(display);
    // Events that Xlib has already read from the connection would not wake poll(), so they are
    // handled before sleeping.
    if (XEventsQueued(display, QueuedAlready) > 0) continue;
    // Rounded up, so that 0.4 ms left waits 1 ms instead of turning into a zero timeout and a busy
    // loop.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    // Before the first Expose there is nothing to draw, so the wait has no timeout; due may then
    // lie far in the past, which the merging above absorbs.
    poll(&connection, 1, exposed ? static_cast<int>(std::clamp<decltype(wait)>(wait, 0, INT_MAX)) : -1);
  }
  // The context is released first, because GLX puts off destroying one that is still current.
  // Closing the display then takes the windows with it.
  glXMakeCurrent(display, None, nullptr);
  glXDestroyContext(display, context);
  XFree(visual);
  XCloseDisplay(display);
  return 0;
}

}  // namespace

int main() { return Run(); }
