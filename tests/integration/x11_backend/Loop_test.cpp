// The message loop on a real X server: it sleeps while nothing is due, a close from the
// window manager wakes it, and a posted quit ends it once.
#include <gmock/gmock.h>

#include <ctime>
#include <thread>

#include "BackendFixture.h"

namespace x11check {
namespace {

using Clock = std::chrono::steady_clock;

Clock::duration ProcessorTime() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Another client that sends WM_DELETE_WINDOW after a while, as a window manager would.
std::thread DeleteRequestAfter(Window window, Clock::duration delay) {
  return std::thread([window, delay] {
    std::this_thread::sleep_for(delay);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    xprobe::SendDeleteWindow(display, window);
    XCloseDisplay(display);
  });
}

TEST_F(X11BackendTest, LoopSleepsWithoutTimersUntilACloseRequestArrives) {
  RecordingSink form(*backend_, "Form1", journal_);
  const HWND top = CreateTopLevel(form);
  ShowAndWaitForPaint(form);

  const auto cpuBefore = ProcessorTime();
  const auto start = Clock::now();
  std::thread closer = DeleteRequestAfter(top, 300ms);
  const bool more = backend_->ProcessNextMessage();
  const auto elapsed = Clock::now() - start;
  const auto cpu = ProcessorTime() - cpuBefore;
  closer.join();

  EXPECT_TRUE(more);
  EXPECT_EQ(form.closes, 1);
  EXPECT_GE(elapsed, 290ms) << "the loop returned before anything happened";
  EXPECT_LT(cpu, 100ms) << "the loop spun while it waited";
}

TEST_F(X11BackendTest, CloseRequestLeavesTheWindowInPlace) {
  RecordingSink form(*backend_, "Form1", journal_);
  const HWND top = CreateTopLevel(form);
  ShowAndWaitForPaint(form);
  xprobe::SendDeleteWindow(observer_, top);
  EXPECT_TRUE(RunUntil([&] { return form.closes > 0; }));
  EXPECT_EQ(form.closes, 1);
  EXPECT_EQ(backend_->GetClientRect(top), (plat::TRect{0, 0, 435, 300})) << "closing is the application's decision";
  EXPECT_EQ(FindTopLevel(observer_, "Form1"), top);
}

TEST_F(X11BackendTest, PostedQuitEndsTheLoopOnce) {
  backend_->PostQuitMessage(0);
  EXPECT_FALSE(backend_->ProcessNextMessage());
  CountingTimer timer;
  const plat::TimerId id = backend_->SetTimer(timer, 10);
  EXPECT_TRUE(backend_->ProcessNextMessage());
  EXPECT_EQ(timer.ticks, 1);
  backend_->KillTimer(id);
}

}  // namespace
}  // namespace x11check
