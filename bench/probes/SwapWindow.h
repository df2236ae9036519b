// The measured stretch of a preloaded probe: a fixed number of frames after a warm-up,
// counted in buffer swaps, so that what is measured never depends on how fast the process
// runs (under valgrind it runs many times slower).
//
// OGL_BENCH_WARMUP_SWAPS (default 100) swaps pass first; the stretch then runs over the next
// OGL_BENCH_SWAPS (default 500) frames, each frame reaching from just after one swap to just
// after the next. OGL_BENCH_DONE names a file that is created when the stretch has ended.
#pragma once

#include <GL/glx.h>

#include <cstdint>

namespace bench {

class SwapWindow {
 public:
  SwapWindow();

  // Forwards one swap to the next glXSwapBuffers (another probe's, or the real one) and says
  // where it left the stretch.
  enum class Step { Outside, Began, Ended };
  Step Swap(Display* display, GLXDrawable drawable);

  [[nodiscard]] std::uint64_t Frames() const { return frames_; }
  // Creates the file named by OGL_BENCH_DONE, if any.
  void MarkDone() const;

 private:
  std::uint64_t warmup_;
  std::uint64_t frames_;
  std::uint64_t swaps_ = 0;
};

}  // namespace bench
