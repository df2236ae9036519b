// A resize storm: the main window resized 1,000 times at up to 1 kHz from another client,
// as a person dragging a frame would, with a real window manager and without, for the demo
// (its view keeps its place and size) and for the demo with an alClient view (the view
// follows). Every frame is checked as it is presented: its viewport is its drawable's size.
// No size change yields more than one frame, the demo lives on, and its resident memory
// ends within 1 MiB of where it began. OGL_STORM_CHANGES and OGL_STORM_HZ make it longer
// or slower (the bench runs 10,000).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "DemoRun.h"
#include "DrawEvents.h"
#include "WindowManager.h"
#include "XProbe.h"

namespace demotest {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

struct StormCase {
  const char* name;
  bool clientAligned;
  bool windowManager;
};

long Setting(const char* variable, long fallback) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// `changes` sizes, each different from the one before, at most `hertz` a second; then the
// size it had. Only sizes: the place is the window manager's where there is one.
void Storm(Display* display, Window form, const xprobe::Geometry& start, long changes, long hertz) {
  const auto period = std::chrono::nanoseconds(1'000'000'000 / hertz);
  auto next = std::chrono::steady_clock::now();
  for (long i = 1; i <= changes; ++i) {
    const int width = 300 + static_cast<int>((i * 37) % 400);
    const int height = 200 + static_cast<int>((i * 53) % 300);
    xprobe::Resize(display, form, width, height);
    next += period;
    std::this_thread::sleep_until(next);
  }
  xprobe::Resize(display, form, start.width, start.height);
}

class ResizeStorm : public ::testing::TestWithParam<StormCase> {};

TEST_P(ResizeStorm, EveryFrameHasItsViewsSizeAndNoResizeGivesTwo) {
  const StormCase c = GetParam();
  const long changes = Setting("OGL_STORM_CHANGES", 1000);
  const long hertz = Setting("OGL_STORM_HZ", 1000);
  ScratchFolder folder;
  std::optional<WindowManager> manager;
  if (c.windowManager) manager.emplace(folder.File("openbox.log"));
  // Frame buffers are larger than glibc's first mmap threshold, which it raises once such a
  // block is freed: later ones then come from the heap, and where they land there moves the
  // resident size by a megabyte either way. A fixed threshold keeps each one a mapping of
  // its own, so that what stays resident is what the program keeps.
  DemoRun demo(c.clientAligned ? ClientDemoExecutable() : DemoExecutable(), "",
               {"OGL_SWAP_GEOMETRY=1", "MALLOC_MMAP_THRESHOLD_=131072"});
  ASSERT_TRUE(demo.WaitForSwaps(3, std::chrono::seconds(10))) << demo.Output();
  xprobe::Connection connection;
  Display* display = connection.display();
  const auto form = xprobe::WaitForWindowByTitle(display, "Form1", std::chrono::seconds(5));
  ASSERT_TRUE(form);
  const xprobe::Geometry start = xprobe::GeometryInParent(display, *form);

  // A first storm of the same sizes brings the heap to its working size; the measured one
  // follows.
  Storm(display, *form, start, changes, hertz);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long residentBefore = demo.ResidentKiB();
  const std::int64_t begin = Now();
  Storm(display, *form, start, changes, hertz);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::int64_t end = Now();
  const std::size_t swapsAfter = demo.Swaps().size();
  ASSERT_TRUE(demo.WaitForSwaps(swapsAfter + 5, std::chrono::seconds(5))) << "the demo stopped: " << demo.Output();
  const long residentAfter = demo.ResidentKiB();

  int frames = 0;
  int wrong = 0;
  for (const DrawEvent& e : ParseDrawEvents(demo.LogLines())) {
    if (e.kind != DrawEvent::Kind::Geometry) continue;
    if ((e.viewportWidth != e.width || e.viewportHeight != e.height) && ++wrong <= 5) {
      ADD_FAILURE() << "frame " << e.swap << ": viewport " << e.viewportWidth << " by " << e.viewportHeight
                    << " on a drawable of " << e.width << " by " << e.height;
    }
    if (!c.clientAligned) {
      EXPECT_TRUE(e.width == 297 && e.height == 249) << "frame " << e.swap;
    }
    if (e.nanoseconds >= begin && e.nanoseconds <= end) ++frames;
  }
  EXPECT_EQ(wrong, 0);
  // The 10 ms timer asks for frames of its own, at most one per tick.
  const long ticks = (end - begin) / 10'000'000 + 1;
  EXPECT_LE(frames, changes + ticks);
  // AddressSanitizer keeps freed blocks in its quarantine, so there the resident size tells
  // nothing; its leak checker stands for this check.
  if (!kUnderAddressSanitizer) {
    EXPECT_LE(std::labs(residentAfter - residentBefore), 1024L) << residentBefore << " KiB before";
  }

  const Window view = xprobe::Children(display, *form).at(0);
  const xprobe::Geometry client = xprobe::GeometryInParent(display, *form);
  const xprobe::Geometry expected =
      c.clientAligned ? xprobe::Geometry{0, 0, client.width, client.height} : xprobe::Geometry{8, 8, 297, 249};
  EXPECT_EQ(xprobe::GeometryInParent(display, view), expected);
  std::printf("%s: %ld size changes in %.3f s, %d frames (%ld ticks), resident %ld -> %ld KiB\n", c.name, changes,
              static_cast<double>(end - begin) / 1e9, frames, ticks, residentBefore, residentAfter);
  RecordProperty("frames", frames);
  RecordProperty("resident_change_kib", static_cast<int>(residentAfter - residentBefore));
}

INSTANTIATE_TEST_SUITE_P(Demo, ResizeStorm,
                         ::testing::Values(StormCase{"demo", false, false}, StormCase{"demo_openbox", false, true},
                                           StormCase{"client", true, false}, StormCase{"client_openbox", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace demotest
