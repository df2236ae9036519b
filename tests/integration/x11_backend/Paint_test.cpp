// The update region on a real X server: invalidations merge into one paint, the erase flag
// sticks until that paint, Expose asks for an erase, paints go in creation order, and a
// window is validated even when its sink does not paint.
#include <gmock/gmock.h>

#include "BackendFixture.h"

namespace x11check {
namespace {

using ::testing::ElementsAre;

class X11PaintTest : public X11BackendTest {
 protected:
  void SetUp() override {
    X11BackendTest::SetUp();
    top_ = CreateTopLevel(form_);
    child_ = CreateChild(top_, view_, {8, 8, 305, 257}, plat::CS_OWNDC);
    ShowAndWaitForPaint(form_);
    ASSERT_TRUE(RunUntil([&] { return view_.paints > 0; }));
    form_.paints = form_.erases = view_.paints = view_.erases = 0;
    journal_.clear();
  }

  // Dispatches messages until a timer has ticked once; whatever was pending goes first. A
  // paint that keeps coming back would starve the timer, so the messages are counted.
  void RunUntilTick() {
    CountingTimer timer;
    const plat::TimerId id = backend_->SetTimer(timer, 30);
    for (int messages = 0; timer.ticks == 0 && messages < 100; ++messages) backend_->ProcessNextMessage();
    backend_->KillTimer(id);
    EXPECT_EQ(timer.ticks, 1) << "paints kept the timer from ticking";
  }

  RecordingSink form_{*backend_, "Form1", journal_};
  RecordingSink view_{*backend_, "GL1", journal_};
  HWND top_ = 0;
  HWND child_ = 0;
};

TEST_F(X11PaintTest, InvalidationsMergeIntoOnePaintRequest) {
  const plat::TRect a{0, 0, 10, 10};
  const plat::TRect b{100, 100, 120, 130};
  backend_->InvalidateRect(child_, &a, false);
  backend_->InvalidateRect(child_, &b, false);
  backend_->InvalidateRect(child_, nullptr, false);

  ASSERT_TRUE(backend_->ProcessNextMessage());
  EXPECT_EQ(view_.paints, 1);
  RunUntilTick();
  EXPECT_EQ(view_.paints, 1) << "the paint validated the whole merged region";
  EXPECT_EQ(view_.erases, 0);
}

struct EraseCase {
  bool first;
  bool second;
  int erases;
};

class X11EraseFlagTest : public X11PaintTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(X11EraseFlagTest, EraseFlagOfAnyInvalidationSticksUntilThePaint) {
  const EraseCase c = GetParam();
  const plat::TRect part{0, 0, 50, 50};
  backend_->InvalidateRect(child_, &part, c.first);
  backend_->InvalidateRect(child_, nullptr, c.second);
  RunUntilTick();
  EXPECT_EQ(view_.paints, 1);
  EXPECT_EQ(view_.erases, c.erases);
}

INSTANTIATE_TEST_SUITE_P(Flags, X11EraseFlagTest,
                         ::testing::Values(EraseCase{false, false, 0}, EraseCase{true, false, 1},
                                           EraseCase{false, true, 1}, EraseCase{true, true, 1}));

TEST_F(X11PaintTest, ExposeAsksForAnEraseThatFillsWithTheColour) {
  form_.eraseColor = plat::clRed;
  // Another client makes the server expose the window, as uncovering it would.
  XClearArea(observer_, top_, 0, 0, 0, 0, True);
  XFlush(observer_);
  ASSERT_TRUE(RunUntil([&] { return form_.paints > 0; }));
  EXPECT_EQ(form_.erases, 1);
  EXPECT_TRUE(RunUntil([&] {
    return PixelAt(observer_, top_, 400, 280) == Rgb{255, 0, 0};
  })) << "pixel "
      << ::testing::PrintToString(PixelAt(observer_, top_, 400, 280));
}

TEST_F(X11PaintTest, PaintsGoToTheFirstCreatedWindowFirst) {
  backend_->InvalidateRect(child_, nullptr, false);
  backend_->InvalidateRect(top_, nullptr, false);
  ASSERT_TRUE(backend_->ProcessNextMessage());
  ASSERT_TRUE(backend_->ProcessNextMessage());
  EXPECT_THAT(journal_, ElementsAre("Form1.Paint", "GL1.Paint"));
}

TEST_F(X11PaintTest, WindowIsValidatedWhenItsSinkDoesNotPaint) {
  view_.paintsItself = false;
  backend_->InvalidateRect(child_, nullptr, true);
  RunUntilTick();
  RunUntilTick();
  EXPECT_EQ(view_.paints, 1);
}

TEST_F(X11PaintTest, HiddenWindowKeepsItsRegionUntilShown) {
  backend_->ShowNativeWindow(child_, false);
  ASSERT_TRUE(RunUntil([&] { return form_.paints > 0; })) << "hiding the child exposes the form";
  view_.paints = 0;
  backend_->InvalidateRect(child_, nullptr, false);
  RunUntilTick();
  EXPECT_EQ(view_.paints, 0);
  backend_->ShowNativeWindow(child_, true);
  EXPECT_TRUE(RunUntil([&] { return view_.paints > 0; }));
}

}  // namespace
}  // namespace x11check
