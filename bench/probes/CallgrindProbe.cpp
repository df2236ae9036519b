// A probe preloaded into a program that runs under callgrind: it zeroes the counts when the
// warm-up has passed and dumps them when the measured frames are done, so that the dump
// holds exactly those frames, every thread included.
#include <valgrind/callgrind.h>

#include "SwapWindow.h"

extern "C" __attribute__((visibility("default"))) void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static bench::SwapWindow window;
  switch (window.Swap(display, drawable)) {
    case bench::SwapWindow::Step::Began:
      CALLGRIND_ZERO_STATS;
      break;
    case bench::SwapWindow::Step::Ended:
      CALLGRIND_DUMP_STATS_AT("measured frames");
      window.MarkDone();
      break;
    default:
      break;
  }
}
