// Sizes and top-level windows through the seam: moves by the system merged into one report
// before the paint, bounds as the system holds them (clamped into its range), constraints
// that reach the system, full screen, the state, the screen's resolution, the first paint
// and the paint of a resize as one paint each, and the largest OpenGL frame.
#include <gmock/gmock.h>

#include <algorithm>

#include "ContractFixture.h"

namespace contract {
namespace {

using ::testing::ElementsAre;

// Each case makes its windows, changes them through the backend, and compares three views of the
// result: what the backend answers, what the window's sink recorded, and what the driver reads
// from the window system itself. Since systems differ in what they tell, the driver is asked
// first, and a check is skipped where it has no answer. Reports and paints come through the loop,
// so `RunUntil` waits for something to happen, and `RunFor` afterwards gives an unwanted second
// one the time to show up.
TEST_F(ContractTest, MovesThatQueueUpComeAsOneReportWithTheLastBoundsBeforeThePaint) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  ShowAndWaitForPaints(form);
  journal_.clear();
  driver().MoveBySystem(backend(), form.handle, 110, 90, 320, 210);
  driver().MoveBySystem(backend(), form.handle, 120, 95, 340, 220);
  // The program is busy meanwhile, so that both moves wait for it.
  driver().Busy(backend(), Milliseconds(100));
  ASSERT_TRUE(RunUntil([&] { return form.paints > 0 && !form.bounds.empty(); }));
  RunFor(Milliseconds(100));
  ASSERT_FALSE(form.bounds.empty());
  // Where the system tells no places (Wayland), the window keeps the one the program gave.
  const plat::TRect expected =
      driver().TellsTopLevelPlaces() ? plat::TRect{120, 95, 460, 315} : plat::TRect{100, 80, 440, 300};
  // The rectangle holds edges, not sizes: the last move to 120, 95 with 340 by 220 ends at 460 and
  // 315. Where places are not told, the same size starts at the old 100, 80 and ends at 440 and
  // 300.
  EXPECT_EQ(form.bounds.back(), expected);
  // A single report can be demanded just where the moves really wait in a queue; elsewhere the
  // last report alone is checked.
  if (driver().QueuesMoves()) {
    EXPECT_EQ(form.bounds.size(), 1U) << ::testing::PrintToString(journal_);
  }
  const Journal heard = Entries("form.");
  const auto bounds = std::find(heard.begin(), heard.end(), "form.Bounds");
  const auto paint = std::find(heard.begin(), heard.end(), "form.Paint");
  // The comparison is by position in the form's own entries. A missing bounds entry would count as
  // the end of the list and fail the check.
  EXPECT_LT(bounds - heard.begin(), paint - heard.begin()) << ::testing::PrintToString(heard);
}

TEST_F(ContractTest, AMoveBySystemThatChangesOneEdgeOnlyIsReported) {
  struct Case {
    const char* name;
    int dx, dy, dw, dh;
  };
  for (const Case& c :
       {Case{"width", 0, 0, 20, 0}, Case{"height", 0, 0, 0, 20}, Case{"left", 15, 0, 0, 0}, Case{"top", 0, 15, 0, 0}}) {
    // Where the system tells no places (Wayland), a move changes nothing the program hears.
    if ((c.dx != 0 || c.dy != 0) && !driver().TellsTopLevelPlaces()) continue;
    RecordingWindow& form = TopLevel(std::string("form-") + c.name, 100, 80, 300, 200);
    ShowAndWaitForPaints(form);
    form.bounds.clear();
    const plat::TRect held{100 + c.dx, 80 + c.dy, 400 + c.dx + c.dw, 280 + c.dy + c.dh};
    driver().MoveBySystem(backend(), form.handle, held.Left, held.Top, 300 + c.dw, 200 + c.dh);
    ASSERT_TRUE(RunUntil([&] { return !form.bounds.empty() && form.bounds.back() == held; }))
        << c.name << ": " << ::testing::PrintToString(form.bounds);
  }
}

TEST_F(ContractTest, WindowBoundsAreWhatTheSystemHolds) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90, plat::CS_OWNDC);
  EXPECT_EQ(backend().GetWindowBounds(form.handle), (plat::TBounds{100, 80, 300, 200}));
  EXPECT_EQ(backend().GetWindowBounds(view.handle), (plat::TBounds{8, 8, 120, 90}));
  backend().MoveNativeWindow(view.handle, 10, 12, 150, 100);
  // The new bounds are read before the loop has run, so the backend must know them at once and not
  // wait for the system to confirm.
  EXPECT_EQ(backend().GetWindowBounds(view.handle), (plat::TBounds{10, 12, 150, 100}));
  RunFor(Milliseconds(50));  // the requests reach the system
  if (driver().ReadsSystemBounds()) {
    EXPECT_EQ(driver().SystemBounds(backend(), view.handle), (plat::TBounds{10, 12, 150, 100}));
  }
  EXPECT_EQ(backend().GetWindowBounds(0), plat::TBounds{}) << "unknown window";
}

// X11 holds sizes in 16 bits and places in 16 signed bits: what a program asks beyond is
// clamped, and the books say what the system holds.
TEST_F(ContractTest, BoundsBeyondTheSystemsRangeAreHeldAsTheSystemHoldsThem) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  // Cut to 16 bits instead of clamped, a width of 65536 would become 0 and 100000 would become
  // 34464; a left edge of 40000 would turn into -25536. The third bounds go past both ends of the
  // signed range, -32768 to 32767.
  for (const plat::TBounds asked :
       {plat::TBounds{8, 8, 100000, 50}, plat::TBounds{8, 8, 65536, 70}, plat::TBounds{40000, -40000, 60, 60}}) {
    backend().MoveNativeWindow(view.handle, asked.Left, asked.Top, asked.Width, asked.Height);
    // This is read before the loop runs, so the backend has to clamp by itself and cannot correct
    // its answer from a later report.
    const plat::TBounds held = backend().GetWindowBounds(view.handle);
    RunFor(Milliseconds(50));
    if (driver().ReadsSystemBounds()) {
      EXPECT_EQ(held, driver().SystemBounds(backend(), view.handle)) << asked.Width << ", " << asked.Left;
    }
    const plat::TRect client = backend().GetClientRect(view.handle);
    // The client area has to follow the clamped size and not the size asked for, or a program
    // would lay out and draw for a window that does not exist.
    EXPECT_EQ(client.Right, held.Width);
    EXPECT_EQ(client.Bottom, held.Height);
  }
}

TEST_F(ContractTest, ConstraintsReachTheWindowSystem) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  if (!driver().ReadsSystemBounds()) GTEST_SKIP() << "the window system tells nothing of its limits";
  backend().SetNativeWindowConstraints(form.handle, plat::TSize{200, 150}, plat::TSize{640, 480});
  RunFor(Milliseconds(50));
  const auto [minimum, maximum] = driver().SystemConstraints(backend(), form.handle);
  EXPECT_EQ(minimum, (plat::TSize{200, 150}));
  EXPECT_EQ(maximum, (plat::TSize{640, 480}));
  // Neither call may do anything: the view is a child and 0 is no window. If the limits were
  // applied, the view of 120 by 90 would shrink to 20 by 20.
  backend().SetNativeWindowConstraints(view.handle, plat::TSize{10, 10}, plat::TSize{20, 20});
  backend().SetNativeWindowConstraints(0, plat::TSize{10, 10}, plat::TSize{20, 20});
  EXPECT_EQ(backend().GetWindowBounds(view.handle), (plat::TBounds{8, 8, 120, 90})) << "a child has none";
}

TEST_F(ContractTest, FullScreenCoversTheScreenAndComesBackToWhereItWas) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  ShowAndWaitForPaints(form);
  backend().SetNativeFullScreen(form.handle, true);
  const plat::TBounds screen = driver().Screen();
  ASSERT_TRUE(RunUntil([&] { return backend().GetWindowBounds(form.handle) == screen; }))
      << ::testing::PrintToString(journal_);
  // The backend may answer with the new bounds before the sink has heard of them, so the report is
  // waited for separately.
  EXPECT_TRUE(RunUntil([&] { return !form.bounds.empty(); })) << "the new bounds are reported";
  backend().SetNativeFullScreen(form.handle, false);
  EXPECT_TRUE(RunUntil([&] { return backend().GetWindowBounds(form.handle) == plat::TBounds{100, 80, 300, 200}; }));
}

TEST_F(ContractTest, AStateAskedForIsNotReportedBack) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  ShowAndWaitForPaints(form);
  backend().SetNativeWindowState(form.handle, plat::wsMaximized);
  // The pause gives the system time to answer the first request before the second replaces it; an
  // echo of either would leave a `form.State` entry.
  RunFor(Milliseconds(200));
  backend().SetNativeWindowState(form.handle, plat::wsNormal);
  RunFor(Milliseconds(200));
  EXPECT_TRUE(Entries("form.State").empty());
}

TEST_F(ContractTest, TheScreensResolutionIsTheSystemsOwn) {
  EXPECT_EQ(backend().ScreenResolution(), 96) << "the test's screen says nothing, or 96";
  // The resolution is tried on a second backend made for it, which leaves the fixture's own at 96.
  // A null result means that the driver cannot set one.
  const std::unique_ptr<plat::Backend> fine = driver().MakeBackendAtResolution(192);
  if (fine == nullptr) GTEST_SKIP() << "a test cannot set the resolution of " << driver().Name();
  EXPECT_EQ(fine->ScreenResolution(), 192);
}

TEST_F(ContractTest, TheWorkAreaLiesOnTheScreen) {
  const plat::TRect area = backend().ScreenWorkArea();
  const plat::TBounds screen = driver().Screen();
  EXPECT_GT(area.Right - area.Left, 0);
  EXPECT_GT(area.Bottom - area.Top, 0);
  EXPECT_GE(area.Left, screen.Left);
  EXPECT_GE(area.Top, screen.Top);
  // The work area is given by its edges and the screen by place and size, so the screen's right
  // edge is its left plus its width. A taskbar may make the area smaller, but not move it off the
  // screen.
  EXPECT_LE(area.Right, screen.Left + screen.Width);
  EXPECT_LE(area.Bottom, screen.Top + screen.Height);
}

TEST_F(ContractTest, WhatIsInvalidatedBeforeTheWindowAppearsIsPaintedOnceWithIt) {
  RecordingWindow& form = TopLevel("form");
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90, plat::CS_OWNDC);
  // The view has no visible area yet, so the request has to merge with the paint that showing the
  // window brings, and not add a second one.
  backend().InvalidateRect(view.handle, nullptr, false);
  ShowAndWaitForPaints(form, {&view});
  RunFor(Milliseconds(200));
  EXPECT_EQ(view.paints, 1) << ::testing::PrintToString(Entries("view."));
}

TEST_F(ContractTest, AResizeIsPaintedOnce) {
  RecordingWindow& form = TopLevel("form");
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90, plat::CS_OWNDC);
  ShowAndWaitForPaints(form, {&view});
  // The paint of the first showing is taken off the count, so that what follows counts the resize
  // alone.
  view.paints = 0;
  backend().MoveNativeWindow(view.handle, 8, 8, 160, 120);
  ASSERT_TRUE(RunUntil([&] { return view.paints > 0; }));
  RunFor(Milliseconds(200));
  EXPECT_EQ(view.paints, 1) << ::testing::PrintToString(Entries("view."));
}

TEST_F(ContractTest, TheLargestFrameIsTheImplementationsAndLeavesTheCurrentContext) {
  RecordingWindow& form = TopLevel("form");
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90, plat::CS_OWNDC);
  const plat::HDC dc = backend().GetDC(view.handle);
  plat::PixelFormatDescriptor wanted;
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = plat::PFD_DRAW_TO_WINDOW | plat::PFD_SUPPORT_OPENGL | plat::PFD_DOUBLEBUFFER;
  wanted.cColorBits = 24;
  wanted.cDepthBits = 16;
  // WGL creates a context for a device context that already has a pixel format, so this must come
  // before `wglCreateContext`.
  ASSERT_TRUE(backend().SetPixelFormat(dc, backend().ChoosePixelFormat(dc, &wanted), &wanted));
  const plat::HGLRC context = backend().wglCreateContext(dc);
  ASSERT_NE(context, 0U);
  // The limit is a property of an OpenGL implementation and is read with a context current, so the
  // call has to make this one current for a moment and then put back what was there.
  const plat::TSize largest = backend().GetMaxDrawableSize(dc, context);
  EXPECT_GE(largest.cx, 1024);
  EXPECT_GE(largest.cy, 1024);
  EXPECT_LE(largest.cx, 65535);
  EXPECT_EQ(backend().wglGetCurrentContext(), 0U) << "no context was current, and none is";
  // Without a context there is no implementation to ask, and the answer is an empty size.
  EXPECT_EQ(backend().GetMaxDrawableSize(dc, 0), plat::TSize{});
  backend().wglDeleteContext(context);
  backend().ReleaseDC(view.handle, dc);
}

}  // namespace
}  // namespace contract
