// The loop driven by another toolkit's loop through the seam: the host may wait until the
// next tick and not at all while something is pending, a pass delivers what is pending and
// returns without waiting for what is not due, and a posted quit ends a pass.
#include <gmock/gmock.h>

#include "ContractFixture.h"

namespace contract {
namespace {

TEST_F(ContractTest, AHostsPassDeliversWhatIsPendingAndNeverWaits) {
  if (!driver().DrivenByHost()) GTEST_SKIP() << driver().Name() << ": no host can drive the loop yet";
  RecordingWindow& form = TopLevel("form");
  ShowAndWaitForPaints(form);
  form.paints = 0;
  CountingTimer timer;
  const plat::TimerId id = backend().SetTimer(timer, 200);
  const int wait = backend().PrepareToWait();
  EXPECT_GT(wait, 0);
  EXPECT_LE(wait, 200);
  backend().InvalidateRect(form.handle, nullptr, false);
  EXPECT_EQ(backend().PrepareToWait(), 0) << "a paint is pending";
  const Milliseconds start = driver().Now(backend());
  EXPECT_TRUE(backend().DispatchPendingMessages());
  EXPECT_EQ(form.paints, 1);
  EXPECT_EQ(timer.ticks, 0);
  EXPECT_LT(driver().Now(backend()) - start, Milliseconds(150)) << "the pass waited for the tick";
  driver().Busy(backend(), Milliseconds(250));
  EXPECT_EQ(backend().PrepareToWait(), 0) << "the tick is due";
  EXPECT_TRUE(backend().DispatchPendingMessages());
  EXPECT_EQ(timer.ticks, 1);
  backend().PostQuitMessage(0);
  EXPECT_FALSE(backend().DispatchPendingMessages());
  backend().KillTimer(id);
}

}  // namespace
}  // namespace contract
