// A probe preloaded into the demo or the baseline to count timer ticks per frame. Both turn
// the cube by glRotatef(angle, 0, 1, 0) as the last rotation about Y before the swap, and the
// angle goes one degree further on every tick; so the angle's step from one frame to the
// next is the number of ticks that the frame stands for. Over the measured frames the probe
// writes, to the file named by OGL_BENCH_TICK_OUT, the frames, the ticks they add up to and
// the frames whose step was not exactly one.
#include <GL/gl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "SwapWindow.h"

namespace {

using RotateFunction = void (*)(GLfloat, GLfloat, GLfloat, GLfloat);

float lastYRotation = 0.0F;

// The measured frames' steps; each frame from the swap before it to its own.
struct Steps {
  bool on = false;
  long previousAngle = 0;
  unsigned long ticks = 0;
  unsigned long offStep = 0;
};

Steps steps;

void WriteSteps(std::uint64_t frames) {
  const char* path = std::getenv("OGL_BENCH_TICK_OUT");
  if (path == nullptr || *path == '\0') return;
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char text[160];
  const int length = std::snprintf(text, sizeof text, "frames\t%llu\nticks\t%lu\noff_step_frames\t%lu\n",
                                   static_cast<unsigned long long>(frames), steps.ticks, steps.offStep);
  if (length > 0 && write(fd, text, static_cast<size_t>(length)) != length) std::perror("ogl bench tick probe");
  close(fd);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  static const auto real = reinterpret_cast<RotateFunction>(dlsym(RTLD_NEXT, "glRotatef"));
  if (x == 0.0F && y == 1.0F && z == 0.0F) lastYRotation = angle;
  real(angle, x, y, z);
}

extern "C" __attribute__((visibility("default"))) void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static bench::SwapWindow window;
  const auto angle = static_cast<long>(lastYRotation);
  const bench::SwapWindow::Step step = window.Swap(display, drawable);
  if (steps.on) {
    const long ticks = (angle - steps.previousAngle + 360) % 360;
    steps.ticks += static_cast<unsigned long>(ticks);
    if (ticks != 1) ++steps.offStep;
  }
  steps.previousAngle = angle;
  if (step == bench::SwapWindow::Step::Began) steps.on = true;
  if (step == bench::SwapWindow::Step::Ended) {
    steps.on = false;
    WriteSteps(window.Frames());
  }
}
