// Painting on a real X server, beyond the contract: Expose asks for an erase whose fill the
// screen shows, paints go to windows in creation order, and showing a form waits for the
// server's first Expose only as long as the server takes.
#include <gmock/gmock.h>

#include <chrono>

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

  RecordingSink form_{*backend_, "Form1", journal_};
  RecordingSink view_{*backend_, "GL1", journal_};
  HWND top_ = 0;
  HWND child_ = 0;
};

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

// A child that covers the whole client area (an alClient view) takes every Expose of the
// mapping; the form itself gets none. Showing must not wait out its limit for it.
TEST_F(X11BackendTest, ShowingAFormCoveredByItsChildReturnsWithTheChildsExpose) {
  RecordingSink form{*backend_, "Form1", journal_};
  RecordingSink view{*backend_, "GL1", journal_};
  CreateTopLevel(form);
  CreateChild(form.handle, view, {0, 0, 2000, 2000}, plat::CS_OWNDC);
  const auto start = std::chrono::steady_clock::now();
  backend_->ShowNativeWindow(form.handle, true);
  const auto took = std::chrono::steady_clock::now() - start;
  // The limit is a second; a round trip to a local server takes milliseconds.
  EXPECT_LT(took, std::chrono::milliseconds(500));
  EXPECT_TRUE(RunUntil([&] { return view.paints > 0; }));
}

}  // namespace
}  // namespace x11check
