// The message loop through the seam: a posted quit goes first and ends the loop once, a
// close request reaches the window and destroys nothing, paints go before due ticks, and
// the loop sleeps, without spinning, until something comes.
#include <gmock/gmock.h>

#include "ContractFixture.h"

namespace contract {
namespace {

TEST_F(ContractTest, APostedQuitGoesBeforeEverythingAndEndsTheLoopOnce) {
  RecordingWindow& form = TopLevel("form");
  ShowAndWaitForPaints(form);
  form.paints = 0;
  CountingTimer timer;
  const plat::TimerId id = backend().SetTimer(timer, 10);
  driver().Busy(backend(), Milliseconds(30));
  backend().InvalidateRect(form.handle, nullptr, false);
  backend().PostQuitMessage(0);
  EXPECT_FALSE(backend().ProcessNextMessage());
  EXPECT_EQ(form.paints, 0);
  EXPECT_EQ(timer.ticks, 0);
  EXPECT_TRUE(RunUntil([&] { return form.paints > 0 && timer.ticks > 0; })) << "the loop goes on after a quit";
  backend().KillTimer(id);
}

TEST_F(ContractTest, ACloseRequestReachesTheWindowAndDestroysNothing) {
  RecordingWindow& form = TopLevel("form");
  ShowAndWaitForPaints(form);
  driver().RequestClose(backend(), form.handle);
  ASSERT_TRUE(RunUntil([&] { return form.closes > 0; }));
  RunFor(Milliseconds(100));
  EXPECT_EQ(form.closes, 1);
  EXPECT_TRUE(Entries("form.Destroy").empty()) << "closing is the application's decision";
  EXPECT_EQ(backend().GetClientRect(form.handle).Right > 0, true);
}

TEST_F(ContractTest, APendingPaintGoesBeforeADueTick) {
  RecordingWindow& form = TopLevel("form");
  ShowAndWaitForPaints(form);
  CountingTimer timer(&journal_);
  const plat::TimerId id = backend().SetTimer(timer, 10);
  driver().Busy(backend(), Milliseconds(50));
  journal_.clear();
  backend().InvalidateRect(form.handle, nullptr, false);
  ASSERT_TRUE(RunUntil([&] { return timer.ticks > 0; }));
  const Journal order = journal_;
  backend().KillTimer(id);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "form.Paint") << ::testing::PrintToString(order);
}

TEST_F(ContractTest, TheLoopSleepsUntilACloseRequestComes) {
  RecordingWindow& form = TopLevel("form");
  ShowAndWaitForPaints(form);
  const auto processorBefore = driver().ProcessorTime();
  const Milliseconds start = driver().Now(backend());
  driver().RequestCloseAfter(backend(), form.handle, Milliseconds(300));
  // No timer runs, so the one message that comes is the close request.
  while (form.closes == 0) ASSERT_TRUE(backend().ProcessNextMessage());
  const Milliseconds elapsed = driver().Now(backend()) - start;
  EXPECT_GE(elapsed, Milliseconds(290)) << "the loop returned before the request came";
  if (processorBefore) {
    EXPECT_LT(*driver().ProcessorTime() - *processorBefore, Milliseconds(100)) << "the loop spun while it waited";
  }
}

}  // namespace
}  // namespace contract
