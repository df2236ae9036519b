// Timers through the seam: ticks through the loop on a fixed grid until killed, merged
// after a busy handler instead of caught up, and of two due at once the one due first.
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "ContractFixture.h"

namespace contract {
namespace {

using ::testing::ElementsAre;

TEST_F(ContractTest, ATenMillisecondTimerTicksAHundredTimesASecond) {
  CountingTimer timer;
  const plat::TimerId id = backend().SetTimer(timer, 10);
  ASSERT_NE(id, 0U);
  const Milliseconds end = driver().Now(backend()) + Milliseconds(1000);
  while (driver().Now(backend()) < end) backend().ProcessNextMessage();
  backend().KillTimer(id);
  if (driver().Deterministic()) {
    EXPECT_EQ(timer.ticks, 100);
  } else {
    // A loaded machine may merge grid points; it never adds ticks.
    EXPECT_LE(timer.ticks, 101) << "ticks beyond the grid";
    EXPECT_GE(timer.ticks, 50);
  }
}

TEST_F(ContractTest, TicksMissedWhileBusyMergeIntoOne) {
  CountingTimer timer;
  std::vector<Milliseconds> times;
  timer.onTick = [&] {
    times.push_back(driver().Now(backend()));
    if (timer.ticks == 1) driver().Busy(backend(), Milliseconds(55));
  };
  const plat::TimerId id = backend().SetTimer(timer, 10);
  // On past the span in which a catch-up would come, so that one can be seen.
  ASSERT_TRUE(RunUntil([&] { return times.size() >= 4 && driver().Now(backend()) >= times[0] + Milliseconds(70); }));
  backend().KillTimer(id);
  if (driver().Deterministic()) {
    // Busy from 10 to 65: the grid points 20 to 60 give one tick at 65, then the grid goes on.
    const Milliseconds start = times[0] - Milliseconds(10);
    EXPECT_EQ(times[1] - start, Milliseconds(65));
    EXPECT_EQ(times[2] - start, Milliseconds(70));
    EXPECT_EQ(times[3] - start, Milliseconds(80));
    return;
  }
  // The five grid points passed while busy must not come as a burst of ticks catching up:
  // merged, the span holds the busy one's successor and the grid's next one or two.
  const Milliseconds busyEnded = times[0] + Milliseconds(55);
  const auto burst =
      std::count_if(times.begin() + 1, times.end(), [&](Milliseconds t) { return t < busyEnded + Milliseconds(15); });
  EXPECT_LE(burst, 3) << "ticks after the busy one were caught up";
}

TEST_F(ContractTest, OfTwoTimersDueAtOnceTheOneDueFirstTicksFirst) {
  CountingTimer slow(&journal_, "slow");
  CountingTimer fast(&journal_, "fast");
  const plat::TimerId slowId = backend().SetTimer(slow, 60);
  const plat::TimerId fastId = backend().SetTimer(fast, 10);
  EXPECT_NE(slowId, fastId);
  driver().Busy(backend(), Milliseconds(100));
  backend().ProcessNextMessage();
  backend().ProcessNextMessage();
  backend().KillTimer(slowId);
  backend().KillTimer(fastId);
  EXPECT_THAT(journal_, ElementsAre("fast", "slow"));
}

TEST_F(ContractTest, AKilledTimerTicksNoMoreWhileOthersGoOn) {
  CountingTimer fast;
  CountingTimer slow;
  const plat::TimerId fastId = backend().SetTimer(fast, 10);
  const plat::TimerId slowId = backend().SetTimer(slow, 25);
  fast.onTick = [&] {
    if (fast.ticks == 3) backend().KillTimer(fastId);
  };
  RunFor(Milliseconds(300));
  backend().KillTimer(slowId);
  EXPECT_EQ(fast.ticks, 3);
  EXPECT_GE(slow.ticks, 8);
}

TEST_F(ContractTest, AKilledTimerThatWasDueDoesNotTick) {
  CountingTimer timer;
  const plat::TimerId id = backend().SetTimer(timer, 10);
  driver().Busy(backend(), Milliseconds(30));
  backend().KillTimer(id);
  RunFor(Milliseconds(100));
  EXPECT_EQ(timer.ticks, 0);
}

}  // namespace
}  // namespace contract
