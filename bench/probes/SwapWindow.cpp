// Counts swaps against the warm-up and the measured stretch, and forwards each swap.
#include "SwapWindow.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

using SwapBuffersFunction = void (*)(Display*, GLXDrawable);

SwapBuffersFunction RealSwapBuffers() {
  // RTLD_NEXT searches only the libraries loaded after this one, so the probe's own exported
  // glXSwapBuffers is not found again and the call cannot recurse.
  static const auto real = reinterpret_cast<SwapBuffersFunction>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  if (real == nullptr) {
    std::fprintf(stderr, "ogl bench probe: glXSwapBuffers not found behind the preloaded library\n");
    std::abort();
  }
  return real;
}

std::uint64_t NumberFromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // Trailing characters, as in "50x", and zero give the fallback. Zero must not pass: Swap counts
  // before it compares, so a warm-up of 0 would never match.
  return *end == '\0' && value > 0 ? value : fallback;
}

}  // namespace

SwapWindow::SwapWindow()
    : warmup_(NumberFromEnvironment("OGL_BENCH_WARMUP_SWAPS", 100)),
      frames_(NumberFromEnvironment("OGL_BENCH_SWAPS", 500)) {}

SwapWindow::Step SwapWindow::Swap(Display* display, GLXDrawable drawable) {
  RealSwapBuffers()(display, drawable);
  ++swaps_;
  // With the defaults, swap 100 gives Began and swap 600 gives Ended, with 500 frames between;
  // equality reports each once.
  if (swaps_ == warmup_) return Step::Began;
  if (swaps_ == warmup_ + frames_) return Step::Ended;
  return Step::Outside;
}

void SwapWindow::MarkDone() const {
  const char* path = std::getenv("OGL_BENCH_DONE");
  if (path == nullptr || *path == '\0') return;
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) close(fd);
}

}  // namespace bench
