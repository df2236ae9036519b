// Timers of the X11 backend against the real clock: a fixed 10 ms grid, merging instead of
// catching up behind a slow handler, and KillTimer.
#include <gmock/gmock.h>

#include <algorithm>
#include <thread>

#include "BackendFixture.h"

namespace x11check {
namespace {

using Clock = std::chrono::steady_clock;

// Dispatches messages for `duration`; every message of these tests is a tick.
void RunFor(plat::Backend& backend, Clock::duration duration) {
  const auto end = Clock::now() + duration;
  while (Clock::now() < end) backend.ProcessNextMessage();
}

TEST_F(X11BackendTest, TenMillisecondTimerTicksAboutAHundredTimesASecond) {
  CountingTimer timer;
  const plat::TimerId id = backend_->SetTimer(timer, 10);
  ASSERT_NE(id, 0U);
  RunFor(*backend_, 1000ms);
  backend_->KillTimer(id);
  EXPECT_LE(timer.ticks, 101) << "ticks beyond the grid";
  EXPECT_GE(timer.ticks, 85);
}

TEST_F(X11BackendTest, BusyHandlerGetsMergedTicksAndNoCatchUpBurst) {
  constexpr int kBusyTicks = 5;
  CountingTimer timer;
  Clock::time_point busyEnded;
  timer.onTick = [&] {
    if (timer.ticks > kBusyTicks) return;
    std::this_thread::sleep_for(55ms);
    busyEnded = Clock::now();
  };
  const plat::TimerId id = backend_->SetTimer(timer, 10);
  RunFor(*backend_, 1000ms);
  backend_->KillTimer(id);

  // Each busy tick is followed at once by one merged tick, never by the grid points that
  // passed meanwhile.
  const auto burst = std::count_if(timer.times.begin(), timer.times.end(),
                                   [&](Clock::time_point t) { return t >= busyEnded && t < busyEnded + 15ms; });
  EXPECT_LE(burst, 3) << "missed ticks were caught up";
  // About 280 ms went to the busy ticks; the grid delivers about 72 ticks in the rest.
  EXPECT_LE(timer.ticks, 80);
  EXPECT_GE(timer.ticks, 60);
}

TEST_F(X11BackendTest, KilledTimerTicksNoMoreWhileOthersGoOn) {
  CountingTimer fast;
  CountingTimer slow;
  const plat::TimerId fastId = backend_->SetTimer(fast, 10);
  const plat::TimerId slowId = backend_->SetTimer(slow, 25);
  EXPECT_NE(fastId, 0U);
  EXPECT_NE(slowId, 0U);
  EXPECT_NE(fastId, slowId);
  fast.onTick = [&] {
    if (fast.ticks == 3) backend_->KillTimer(fastId);
  };
  RunFor(*backend_, 300ms);
  backend_->KillTimer(slowId);
  EXPECT_EQ(fast.ticks, 3);
  EXPECT_GE(slow.ticks, 8);
}

}  // namespace
}  // namespace x11check
