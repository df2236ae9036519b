// The update region through the seam: invalidations merge into one paint, an erase request
// sticks until that paint and is answered from inside BeginPaint, what is invalidated while
// painting asks for another paint, and a window is validated when its sink does not paint.
#include <gmock/gmock.h>

#include <ostream>

#include "ContractFixture.h"

namespace contract {
namespace {

using ::testing::ElementsAre;

class ContractPaintTest : public ContractTest {
 protected:
  ContractPaintTest() : form_(TopLevel("form")), view_(Child("view", form_.handle, 8, 8, 120, 90, plat::CS_OWNDC)) {}

  void SetUp() override {
    ShowAndWaitForPaints(form_, {&view_});
    form_.paints = form_.erases = view_.paints = view_.erases = 0;
    journal_.clear();
  }

  // Runs the loop until a timer has ticked once; whatever was pending goes first. A paint
  // that kept coming back would starve the timer, so the messages are counted.
  void RunUntilTick() {
    CountingTimer timer;
    const plat::TimerId id = backend().SetTimer(timer, 30);
    for (int messages = 0; timer.ticks == 0 && messages < 100; ++messages) backend().ProcessNextMessage();
    backend().KillTimer(id);
    EXPECT_EQ(timer.ticks, 1) << "paints kept the timer from ticking";
  }

  RecordingWindow& form_;
  RecordingWindow& view_;
};

TEST_F(ContractPaintTest, InvalidationsMergeIntoOnePaintRequest) {
  const plat::TRect corner{0, 0, 10, 10};
  const plat::TRect middle{50, 40, 70, 60};
  EXPECT_TRUE(backend().InvalidateRect(view_.handle, &corner, false));
  EXPECT_TRUE(backend().InvalidateRect(view_.handle, &middle, false));
  EXPECT_TRUE(backend().InvalidateRect(view_.handle, nullptr, false));
  RunUntilTick();
  RunUntilTick();
  EXPECT_EQ(view_.paints, 1);
  EXPECT_EQ(view_.erases, 0);
}

struct EraseCase {
  bool first;
  bool second;
  int erases;
};

// Names the case in test names: which of the two invalidations asked for an erase.
void PrintTo(const EraseCase& c, std::ostream* out) {
  *out << (c.first ? "erase" : "noerase") << '_' << (c.second ? "erase" : "noerase");
}

class ContractEraseTest : public ContractPaintTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(ContractEraseTest, AnEraseRequestSticksUntilThePaint) {
  const EraseCase c = GetParam();
  const plat::TRect part{0, 0, 50, 50};
  backend().InvalidateRect(view_.handle, &part, c.first);
  backend().InvalidateRect(view_.handle, nullptr, c.second);
  RunUntilTick();
  EXPECT_EQ(view_.paints, 1);
  EXPECT_EQ(view_.erases, c.erases);
}

INSTANTIATE_TEST_SUITE_P(Flags, ContractEraseTest,
                         ::testing::Values(EraseCase{false, false, 0}, EraseCase{true, false, 1},
                                           EraseCase{false, true, 1}, EraseCase{true, true, 1}));

TEST_F(ContractPaintTest, TheEraseIsSentFromInsideBeginPaint) {
  backend().InvalidateRect(view_.handle, nullptr, true);
  RunUntilTick();
  EXPECT_THAT(Entries("view."), ElementsAre("view.Paint", "view.Erase", "view.Painting"));
}

TEST_F(ContractPaintTest, AnExposedAreaIsPaintedWithErase) {
  driver().Expose(backend(), form_.handle, plat::TRect{0, 0, 300, 200});
  ASSERT_TRUE(RunUntil([&] { return form_.paints > 0; }));
  EXPECT_EQ(form_.erases, 1);
}

TEST_F(ContractPaintTest, WhatIsInvalidatedWhilePaintingIsPaintedNext) {
  view_.whilePainting = [&] { backend().InvalidateRect(view_.handle, nullptr, false); };
  backend().InvalidateRect(view_.handle, nullptr, false);
  RunUntilTick();
  RunUntilTick();
  EXPECT_EQ(view_.paints, 2);
}

TEST_F(ContractPaintTest, AnAreaOutsideTheClientAreaAsksForNothing) {
  const plat::TRect outside{500, 500, 600, 600};
  EXPECT_TRUE(backend().InvalidateRect(view_.handle, &outside, true));
  RunUntilTick();
  EXPECT_EQ(view_.paints, 0);
}

TEST_F(ContractPaintTest, AWindowIsValidatedWhenItsSinkDoesNotPaint) {
  view_.paintsItself = false;
  backend().InvalidateRect(view_.handle, nullptr, true);
  RunUntilTick();
  RunUntilTick();
  EXPECT_EQ(view_.paints, 1);
}

TEST_F(ContractPaintTest, AHiddenWindowKeepsItsRegionUntilShown) {
  backend().ShowNativeWindow(view_.handle, false);
  RunUntilTick();
  view_.paints = 0;
  backend().InvalidateRect(view_.handle, nullptr, false);
  RunUntilTick();
  EXPECT_EQ(view_.paints, 0);
  backend().ShowNativeWindow(view_.handle, true);
  EXPECT_TRUE(RunUntil([&] { return view_.paints > 0; }));
}

TEST_F(ContractPaintTest, AnUnknownWindowHasNothingToPaint) {
  EXPECT_FALSE(backend().InvalidateRect(0, nullptr, true));
  EXPECT_EQ(backend().BeginPaint(0), 0U);
}

}  // namespace
}  // namespace contract
