// TTimer's rules and the loop's handling of ticks: a fixed grid, merged ticks, paints first.
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestingEnvironment.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"

namespace {

using plat::TNotifyEvent;
using plat::testing::TestingEnvironment;

class TimerTest : public TestingEnvironment {
 protected:
  TimerTest() : timer(new plat::TTimer(&application())) {}

  void OnTick(plat::TObject* /*sender*/) {
    ticks.push_back(backend().Now());
    if (busyFor > 0) backend().Advance(busyFor);
  }
  TNotifyEvent Handler() { return TNotifyEvent::Bind<&TimerTest::OnTick>(this); }

  // Runs the loop until `count` ticks have been handled.
  void RunTicks(std::size_t count) {
    while (ticks.size() < count) backend().ProcessNextMessage();
  }

  plat::TTimer* timer;
  std::vector<std::uint64_t> ticks;
  std::uint64_t busyFor = 0;
};

TEST_F(TimerTest, ConstructionValues) {
  EXPECT_EQ(timer->Interval(), 1000U);
  EXPECT_TRUE(timer->Enabled());
  EXPECT_FALSE(timer->OnTimer().Assigned());
  EXPECT_EQ(backend().LiveTimers(), 0);
}

TEST_F(TimerTest, RunsOnlyWhileIntervalEnabledAndHandlerAllowIt) {
  timer->SetInterval(10);
  EXPECT_EQ(backend().LiveTimers(), 0);
  timer->SetOnTimer(Handler());
  EXPECT_EQ(backend().LiveTimers(), 1);
  timer->SetEnabled(false);
  EXPECT_EQ(backend().LiveTimers(), 0);
  timer->SetEnabled(true);
  timer->SetInterval(0);
  EXPECT_EQ(backend().LiveTimers(), 0);
}

TEST_F(TimerTest, AChangeRestartsAFullInterval) {
  timer->SetInterval(10);
  timer->SetOnTimer(Handler());
  backend().Advance(7);
  timer->SetInterval(20);
  RunTicks(1);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{27}));
}

TEST_F(TimerTest, TicksStayOnAFixedGrid) {
  timer->SetInterval(10);
  timer->SetOnTimer(Handler());
  RunTicks(5);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{10, 20, 30, 40, 50}));
  EXPECT_EQ(backend().Waits(), 5);
}

TEST_F(TimerTest, TicksMissedWhileBusyAreMergedNeverCaughtUp) {
  timer->SetInterval(10);
  timer->SetOnTimer(Handler());
  busyFor = 55;  // every handler overruns five and a half intervals
  RunTicks(3);
  // Busy from 10 to 65: the grid points 20 to 60 merge into one tick, handled at 65; the
  // next one was due at 70, on the grid, and is handled when the overrun ends at 120.
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{10, 65, 120}));
}

TEST_F(TimerTest, DestroyingTheTimerStopsIt) {
  timer->SetInterval(10);
  timer->SetOnTimer(Handler());
  plat::Free(timer);
  EXPECT_EQ(backend().LiveTimers(), 0);
}

TEST_F(TimerTest, ATimerThatCannotBeHadRaises) {
  backend().Fail().setTimer = true;
  timer->SetInterval(10);
  EXPECT_THROW(timer->SetOnTimer(Handler()), plat::EOutOfResources);
}

TEST_F(TimerTest, PendingPaintsGoBeforeTicks) {
  auto* form = new plat::TForm(&application());
  form->SetBounds(0, 0, 100, 100);
  timer->SetInterval(10);
  timer->SetOnTimer(Handler());
  backend().Advance(10);  // the tick is due now
  form->Show();           // and so is the form's first paint
  ClearLog();
  backend().ProcessNextMessage();
  backend().ProcessNextMessage();
  EXPECT_EQ(plat::testing::CallLog::Instance().Matching("Paint")[0], "Paint(1)");
  EXPECT_EQ(log().front(), "Paint(1)");
  EXPECT_EQ(ticks.size(), 1U);
}

TEST_F(TimerTest, AnErrorInTheHandlerIsReportedAndTheTicksGoOn) {
  struct Raiser {
    int calls = 0;
    void OnTick(plat::TObject* /*sender*/) {
      ++calls;
      throw plat::Exception("tick failed");
    }
  } raiser;
  timer->SetInterval(10);
  timer->SetOnTimer(TNotifyEvent::Bind<&Raiser::OnTick>(&raiser));
  while (raiser.calls < 2) backend().ProcessNextMessage();
  EXPECT_EQ(backend().MessageBoxes(), (std::vector<std::string>{"tick failed", "tick failed"}));
}

}  // namespace
