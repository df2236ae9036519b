// The demo's first display is one paint: one frame at 45 degrees before the first tick (the
// second frame already shows the tick's 46), and nothing fills or clears the view's window
// before or between them; the view's window has no background that the server would paint.
#include <gtest/gtest.h>

#include <algorithm>

#include "DemoRun.h"
#include "DrawEvents.h"
#include "FrameCheck.h"
#include "XProbe.h"

namespace demotest {
namespace {

TEST(DemoFirstDisplay, OneFrameBeforeTheFirstTickAndNoFillOfTheView) {
  DemoRun demo(DemoExecutable(), "1,2", {"OGL_SWAP_GEOMETRY=1"});
  ASSERT_TRUE(demo.WaitForSwaps(2, std::chrono::seconds(10))) << demo.Output();
  const auto first = demo.Capture(1);
  const auto second = demo.Capture(2);
  ASSERT_TRUE(first && second);
  ExpectCubePicture(*first, 45, {kWhiteSegment, kUntrackedSegment});
  ExpectCubePicture(*second, 46, {kWhiteSegment});

  const std::vector<DrawEvent> events = ParseDrawEvents(demo.LogLines());
  const auto geometry = std::find_if(events.begin(), events.end(),
                                     [](const DrawEvent& e) { return e.kind == DrawEvent::Kind::Geometry; });
  ASSERT_NE(geometry, events.end());
  const unsigned long view = geometry->drawable;
  const auto made = std::find_if(events.begin(), events.end(), [view](const DrawEvent& e) {
    return e.kind == DrawEvent::Kind::Window && e.drawable == view;
  });
  ASSERT_NE(made, events.end()) << "the view's window was not made through XCreateWindow";
  EXPECT_EQ(made->background, "none");
  int swaps = 0;
  for (const DrawEvent& e : events) {
    if (e.kind == DrawEvent::Kind::Swap && ++swaps == 2) break;
    const bool paintsView = e.drawable == view || (e.kind == DrawEvent::Kind::Fill && e.includesChildren);
    EXPECT_FALSE((e.kind == DrawEvent::Kind::Fill || e.kind == DrawEvent::Kind::Clear) && paintsView)
        << "the view's area was painted before swap " << swaps + 1;
  }
}

}  // namespace
}  // namespace demotest
