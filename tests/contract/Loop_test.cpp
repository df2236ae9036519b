// The message loop through the seam: a posted quit goes first and ends the loop once, a
// close request reaches the window and destroys nothing, paints go before due ticks, the
// loop sleeps, without spinning, until something comes, and never past a quit posted while
// it read the window system.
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

// A main window destroyed by another program ends the program: the quit is posted while the
// loop reads the window system's news, and with no timer nothing else would wake the loop.
TEST_F(ContractTest, AQuitPostedWhileReadingTheWindowSystemEndsTheLoopWithNoTimerRunning) {
  if (!driver().SystemDestroysWindows()) GTEST_SKIP() << driver().Name() << ": no other program destroys windows";
  RecordingWindow& form = TopLevel("form");
  RecordingWindow& guard = TopLevel("guard");
  // Not shown: a shown window would lose the focus on its way out, and that input would wake
  // the loop.
  RunFor(Milliseconds(100));
  form.onDestroyed = [this] { backend().PostQuitMessage(0); };
  // Wakes a loop that waits past the quit, so that the case fails instead of hanging.
  const Milliseconds wake(1500);
  driver().RequestCloseAfter(backend(), guard.handle, wake);
  const Milliseconds start = driver().Now(backend());
  driver().DestroyBySystem(backend(), form.handle);
  bool quit = false;
  while (!quit && guard.closes == 0) quit = !backend().ProcessNextMessage();
  const Milliseconds took = driver().Now(backend()) - start;
  form.handle = 0;
  EXPECT_TRUE(quit) << "the loop waited past the quit until something else came";
  EXPECT_LT(took, wake);
  // The close request is still to come; it must not outlive the backend.
  EXPECT_TRUE(RunUntil([&] { return guard.closes > 0; }));
}

}  // namespace
}  // namespace contract
