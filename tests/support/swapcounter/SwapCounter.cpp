// The interposed glXSwapBuffers: preloaded ahead of libGLX, it numbers every swap from 1,
// captures the chosen frames, forwards to the real function and logs the swap's time, and
// with OGL_SWAP_GEOMETRY the viewport and the drawable's size at that moment.
// The programs it observes draw on one thread, so the counter needs no lock.
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "DrawLog.h"
#include "FrameCapture.h"
#include "SwapLog.h"

namespace {

using SwapBuffersFunction = void (*)(Display*, GLXDrawable);

SwapBuffersFunction RealSwapBuffers() {
  static const auto real = reinterpret_cast<SwapBuffersFunction>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  if (real == nullptr) {
    std::fprintf(stderr, "ogl_swapcounter: glXSwapBuffers not found behind the preloaded library\n");
    std::abort();
  }
  return real;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static const swapcounter::FrameCapture capture;
  static const bool geometry = std::getenv("OGL_SWAP_GEOMETRY") != nullptr;
  static std::uint64_t swaps = 0;

  ++swaps;
  capture.BeforeSwap(swaps);
  if (geometry) swapcounter::RecordGeometry(display, drawable, swaps);
  RealSwapBuffers()(display, drawable);
  swapcounter::TheLog().Record(swaps, swapcounter::MonotonicNanoseconds());
}
