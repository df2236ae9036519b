// A probe preloaded into the demo and the baseline beside it under weston, where frames are
// drawn on every tick but presented at the compositor's pace, and on the headless backend,
// where frames are drawn as fast as they can be. Both clear the view's colour once per frame
// and turn the cube by glRotatef(angle, 0, 1, 0), one degree further each tick; so each
// glClear of the colour buffer ends the frame before it, whose last rotation about Y gives
// its tick. Every eglSwapBuffers is a presented frame. About once a second (after every frame
// with OGL_BENCH_PACE_EVERY_FRAME set) it appends to the file named by OGL_BENCH_PACE_OUT one
// line of running totals:
//   monotonic_ns frames_drawn ticks presented process_cpu_ns frames_not_one_tick_on
#include <EGL/egl.h>
#include <GL/gl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using RotateFunction = void (*)(GLfloat, GLfloat, GLfloat, GLfloat);
using ClearFunction = void (*)(GLbitfield);
using SwapFunction = EGLBoolean (*)(EGLDisplay, EGLSurface);

struct Totals {
  std::uint64_t drawn = 0;
  std::uint64_t ticks = 0;
  std::uint64_t presented = 0;
  std::uint64_t offStep = 0;
  long lastAngle = -1;
  float yRotation = 0.0F;
  std::int64_t lastWrite = 0;
};

Totals totals;

std::int64_t Nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Totals written once a second leave up to a second of frames unwritten until the next frame;
// a run that must tell the frames drawn before a moment from those after it (a window hidden
// at that moment, which may draw no more) asks for every frame's.
std::int64_t WriteInterval() {
  static const std::int64_t interval = std::getenv("OGL_BENCH_PACE_EVERY_FRAME") != nullptr ? 0 : 1'000'000'000;
  return interval;
}

void WriteTotals(std::int64_t now) {
  static const int fd = [] {
    const char* path = std::getenv("OGL_BENCH_PACE_OUT");
    return path == nullptr ? -1 : open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  }();
  if (fd < 0) return;
  char line[160];
  const int length = std::snprintf(
      line, sizeof line, "%lld %llu %llu %llu %lld %llu\n", static_cast<long long>(now),
      static_cast<unsigned long long>(totals.drawn), static_cast<unsigned long long>(totals.ticks),
      static_cast<unsigned long long>(totals.presented), static_cast<long long>(Nanoseconds(CLOCK_PROCESS_CPUTIME_ID)),
      static_cast<unsigned long long>(totals.offStep));
  if (length > 0 && write(fd, line, static_cast<size_t>(length)) != length) std::perror("ogl bench pace probe");
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
  static const auto real = reinterpret_cast<RotateFunction>(dlsym(RTLD_NEXT, "glRotatef"));
  if (x == 0.0F && y == 1.0F && z == 0.0F) totals.yRotation = angle;
  real(angle, x, y, z);
}

extern "C" __attribute__((visibility("default"))) void glClear(GLbitfield mask) {
  static const auto real = reinterpret_cast<ClearFunction>(dlsym(RTLD_NEXT, "glClear"));
  real(mask);
  if ((mask & GL_COLOR_BUFFER_BIT) == 0) return;
  const auto angle = static_cast<long>(totals.yRotation);
  if (totals.lastAngle >= 0) {
    const long step = (angle - totals.lastAngle + 360) % 360;
    ++totals.drawn;
    totals.ticks += static_cast<std::uint64_t>(step);
    if (step != 1) ++totals.offStep;
  }
  totals.lastAngle = angle;
  const std::int64_t now = Nanoseconds(CLOCK_MONOTONIC);
  if (now - totals.lastWrite >= WriteInterval()) {
    totals.lastWrite = now;
    WriteTotals(now);
  }
}

extern "C" __attribute__((visibility("default"))) EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
  static const auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "eglSwapBuffers"));
  ++totals.presented;
  return real(display, surface);
}
