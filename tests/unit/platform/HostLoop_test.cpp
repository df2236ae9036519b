// The loop driven by another toolkit's loop: how long the host may wait (the time to the
// next tick, at once while something is pending, unbounded when nothing can come but the
// window system's news), and a pass that dispatches what is pending and never waits.
#include <gtest/gtest.h>

#include "TestingEnvironment.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace {

using plat::testing::TestingEnvironment;

class TickCounter : public plat::TComponent {
  PLAT_CLASS(TickCounter, plat::TComponent)

 public:
  explicit TickCounter(plat::TComponent* owner) : TComponent(owner) {}
  int ticks = 0;
  unsigned spendMs = 0;  // how long each tick takes, on the test's clock
  plat::testing::TestingBackend* backend = nullptr;
  void Tick(plat::TObject* /*sender*/) {
    ++ticks;
    backend->Advance(spendMs);
  }
};

class HostLoopTest : public TestingEnvironment {
 protected:
  TickCounter& CountTicksEvery(unsigned interval) {
    auto* counter = new TickCounter(&application());
    counter->backend = &backend();
    auto* timer = new plat::TTimer(&application());
    timer->SetInterval(interval);
    timer->SetOnTimer(plat::TNotifyEvent::Bind<&TickCounter::Tick>(counter));
    return *counter;
  }
  plat::TForm* ShownForm() {
    auto* form = new plat::TForm(&application());
    form->SetBounds(0, 0, 100, 80);
    form->Show();
    return form;
  }
};

TEST_F(HostLoopTest, TheTestingBackendHasNoDescriptorToWatch) { EXPECT_EQ(application().MessageDescriptor(), -1); }

TEST_F(HostLoopTest, TheHostMayWaitUntilTheNextTickOrForEverWithoutTimers) {
  EXPECT_EQ(application().MessageTimeout(), -1) << "nothing but news can come";
  CountTicksEvery(50);
  EXPECT_EQ(application().MessageTimeout(), 50);
  backend().Advance(20);
  EXPECT_EQ(application().MessageTimeout(), 30);
  backend().Advance(30);
  EXPECT_EQ(application().MessageTimeout(), 0) << "the tick is due";
}

TEST_F(HostLoopTest, APendingMessageMeansNoWait) {
  enum class Pending : unsigned char { paint, close, systemMove, quit };
  for (const Pending pending : {Pending::paint, Pending::close, Pending::systemMove, Pending::quit}) {
    const auto name = static_cast<int>(pending);
    plat::TForm* form = ShownForm();
    application().ProcessMessages();
    ASSERT_EQ(application().MessageTimeout(), -1) << name << ": all was dispatched";
    switch (pending) {
      case Pending::paint:
        form->Invalidate();
        break;
      case Pending::close:
        backend().RequestClose(form->WindowHandle());
        break;
      case Pending::systemMove:
        backend().MoveBySystem(form->WindowHandle(), 5, 5, 90, 70);
        break;
      case Pending::quit:
        application().Terminate();
        break;
    }
    EXPECT_EQ(application().MessageTimeout(), 0) << name;
    application().ProcessMessages();
    plat::Free(form);
  }
}

TEST_F(HostLoopTest, APassDispatchesWhatIsPendingWithoutWaiting) {
  TickCounter& counter = CountTicksEvery(10);
  plat::TForm* form = ShownForm();
  const auto paints = [] { return plat::testing::CallLog::Instance().Matching("BeginPaint").size(); };
  backend().Advance(10);
  ClearLog();
  application().ProcessMessages();
  EXPECT_EQ(paints(), 1U) << "the first paint of the form";
  EXPECT_EQ(counter.ticks, 1);
  application().ProcessMessages();
  EXPECT_EQ(counter.ticks, 1) << "the next tick is not due";
  EXPECT_EQ(backend().Waits(), 0);
  EXPECT_EQ(backend().Now(), 10U) << "the clock moved only when the test moved it";
  EXPECT_FALSE(application().Terminated());
  EXPECT_NE(form->WindowHandle(), 0U);
}

TEST_F(HostLoopTest, TicksThatComeDueDuringAPassWaitForTheNext) {
  TickCounter& counter = CountTicksEvery(10);
  counter.spendMs = 25;  // slower than its interval: a loop that caught up would never end
  backend().Advance(10);
  application().ProcessMessages();
  EXPECT_EQ(counter.ticks, 1);
  EXPECT_EQ(application().MessageTimeout(), 0) << "the next one is due already";
  application().ProcessMessages();
  EXPECT_EQ(counter.ticks, 2);
}

TEST_F(HostLoopTest, ClosingTheMainFormEndsThePassAndTheProgram) {
  plat::TForm* form = nullptr;
  application().CreateForm(form);
  form->Show();
  application().ProcessMessages();
  EXPECT_FALSE(application().Terminated());
  backend().RequestClose(form->WindowHandle());
  application().ProcessMessages();
  EXPECT_TRUE(application().Terminated());
  EXPECT_EQ(application().MessageTimeout(), 0) << "a host that asks again is told to come back at once";
  EXPECT_EQ(backend().Waits(), 0);
}

}  // namespace

PLAT_DEFINE_CLASS(TickCounter)
