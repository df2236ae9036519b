// The interposed eglSwapBuffers, the EGL twin of SwapCounter.cpp: preloaded ahead of libEGL,
// it numbers every presented frame from 1, captures the chosen ones, forwards to the real
// function and logs the swap's time. The programs it observes draw on one thread.
#include <EGL/egl.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FrameCapture.h"
#include "SwapLog.h"

namespace {

using SwapBuffersFunction = EGLBoolean (*)(EGLDisplay, EGLSurface);

SwapBuffersFunction RealSwapBuffers() {
  static const auto real = reinterpret_cast<SwapBuffersFunction>(dlsym(RTLD_NEXT, "eglSwapBuffers"));
  if (real == nullptr) {
    std::fprintf(stderr, "ogl_eglswapcounter: eglSwapBuffers not found behind the preloaded library\n");
    std::abort();
  }
  return real;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
  static swapcounter::SwapLog log;
  static const swapcounter::FrameCapture capture;
  static std::uint64_t swaps = 0;

  ++swaps;
  capture.BeforeSwap(swaps);
  const EGLBoolean swapped = RealSwapBuffers()(display, surface);
  log.Record(swaps, swapcounter::MonotonicNanoseconds());
  return swapped;
}
