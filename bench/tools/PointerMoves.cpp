// The steady pointer moves of PointerMoves.h: one XTest motion per period, on an absolute
// schedule, so that a late move does not shift the ones after it.
#include "PointerMoves.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Process.h"

namespace bench {

double MovePointerRound(Display* display, const xprobe::Geometry& area, double rate, double seconds) {
  const double radius = std::min(area.width, area.height) / 3.0;
  const auto period = static_cast<std::int64_t>(1e9 / rate);
  const auto count = static_cast<long>(rate * seconds);
  const std::int64_t start = MonotonicNanoseconds();
  for (long i = 0; i < count; ++i) {
    const std::int64_t due = start + i * period;
    const timespec at{due / 1'000'000'000, due % 1'000'000'000};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
    // At 1000 moves a second every move lands on another pixel.
    const double angle = 2 * M_PI * static_cast<double>(i % 100) / 100;
    const int x = area.x + area.width / 2 + static_cast<int>(std::lround(radius * std::cos(angle)));
    const int y = area.y + area.height / 2 + static_cast<int>(std::lround(radius * std::sin(angle)));
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XFlush(display);
  }
  XSync(display, False);
  return static_cast<double>(count) * 1e9 / static_cast<double>(MonotonicNanoseconds() - start);
}

}  // namespace bench
