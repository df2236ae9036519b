// Native windows through the seam: creation and what the window system refuses, the order of
// destruction, style words, showing, and moves asked for by the program or made by the system.
#include <gmock/gmock.h>

#include <algorithm>

#include "ContractFixture.h"

namespace contract {
namespace {

using ::testing::ElementsAre;

// Both windows are made before the journal is read, so the exact match proves the order of the two
// creations and also that neither sends anything besides its Created.
TEST_F(ContractTest, CreatedArrivesWithTheHandleBeforeCreateReturns) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90, plat::CS_OWNDC);
  ASSERT_NE(form.handle, 0U);
  ASSERT_NE(view.handle, 0U);
  EXPECT_NE(form.handle, view.handle);
  EXPECT_THAT(journal_, ElementsAre("form.Created", "view.Created"));
  // A client rectangle starts at 0,0 wherever the window lies in its parent: the child placed at
  // 8,8 with size 120 by 90 gives {0, 0, 120, 90}.
  EXPECT_EQ(backend().GetClientRect(view.handle), (plat::TRect{0, 0, 120, 90}));
}

TEST_F(ContractTest, WindowsThatCannotBeMadeGiveZeroAndSendNothing) {
  RecordingWindow& survivor = TopLevel("survivor");
  RecordingWindow& gone = TopLevel("gone");
  // The handle is copied before the recording window's own is zeroed, because one case below needs
  // a handle that was once valid as its parent.
  const plat::HWND destroyed = gone.handle;
  backend().DestroyNativeWindow(destroyed);
  gone.handle = 0;
  // Drops what the two creations and the destruction wrote, so that anything found in the loop
  // below comes from a refused creation.
  journal_.clear();
  struct Case {
    const char* what;
    std::uint32_t style;
    plat::HWND parent;
  };
  // Each case breaks one rule. In the last one the parent is alive, so only the missing WS_CHILD
  // can be the reason for the refusal.
  for (const Case& c : {Case{"a child without a parent", plat::WS_CHILD, 0},
                        Case{"a child of a destroyed window", plat::WS_CHILD, destroyed},
                        Case{"a window with a parent that is not a child", plat::WS_POPUP, survivor.handle}}) {
    RecordingWindow sink(backend(), journal_, "refused");
    plat::WindowParams params;
    params.style = c.style | plat::WS_VISIBLE;
    params.width = 50;
    params.height = 50;
    params.parent = c.parent;
    params.className = "ContractView";
    EXPECT_EQ(backend().CreateNativeWindow(params, sink), 0U) << c.what;
    EXPECT_TRUE(journal_.empty()) << c.what;
  }
}

// Checks the destruction order: every window hears Destroying before any hears Destroyed, a
// window before its descendants, and Destroyed goes to a child before its parent.
void ExpectDestructionOrder(const Journal& journal, const std::vector<std::pair<std::string, std::string>>& edges) {
  // Gives the index of the first matching entry, or the journal's size if there is none. A missing
  // child's Destroying would thus still count as later than its parent's, so callers also check
  // the number of entries.
  auto at = [&](const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) - journal.begin();
  };
  // base() of the reverse iterator points one past the entry found, so this is the index just
  // after the last Destroying, or 0 if there is none. For form.Destroying, view.Destroying,
  // view.Destroyed, form.Destroyed it is 2, and the first Destroyed is also at 2, which is why the
  // check below allows equality.
  const auto lastDestroying =
      std::find_if(journal.rbegin(), journal.rend(), [](const std::string& e) { return e.ends_with(".Destroying"); })
          .base() -
      journal.begin();
  const auto firstDestroyed =
      std::find_if(journal.begin(), journal.end(), [](const std::string& e) { return e.ends_with(".Destroyed"); }) -
      journal.begin();
  EXPECT_LE(lastDestroying, firstDestroyed) << ::testing::PrintToString(journal);
  // Edges name direct parents only; deeper descendants follow by chaining, as form before a and a
  // before a1 gives form before a1. The order among siblings is left open.
  for (const auto& [parent, child] : edges) {
    EXPECT_LT(at(parent + ".Destroying"), at(child + ".Destroying")) << parent << " before " << child;
    EXPECT_LT(at(child + ".Destroyed"), at(parent + ".Destroyed")) << child << " before " << parent;
  }
}

TEST_F(ContractTest, DestroyingATreeTellsParentsFirstThenChildrenFirst) {
  RecordingWindow& form = TopLevel("form");
  RecordingWindow& a = Child("a", form.handle, 0, 0, 100, 100, plat::CS_OWNDC);
  RecordingWindow& a1 = Child("a1", a.handle, 10, 10, 50, 50);
  RecordingWindow& b = Child("b", form.handle, 120, 0, 80, 100);
  // With CS_OWNDC the window keeps one device context for its whole life, so the handle taken and
  // released here can be compared with the one the window sees in Destroying.
  const plat::HDC dcOfA = backend().GetDC(a.handle);
  backend().ReleaseDC(a.handle, dcOfA);
  // Kept apart from form.handle, which is zeroed before the second DestroyNativeWindow call needs
  // the old value.
  const plat::HWND top = form.handle;
  journal_.clear();

  backend().DestroyNativeWindow(top);

  // Four windows with two entries each. The exact count rules out missing and doubled entries,
  // which the order check alone would let through.
  EXPECT_EQ(journal_.size(), 8U) << ::testing::PrintToString(journal_);
  ExpectDestructionOrder(journal_, {{"form", "a"}, {"a", "a1"}, {"form", "b"}});
  EXPECT_EQ(a.dcWhileDestroying, dcOfA) << "the device context lives until Destroying has run";
  EXPECT_EQ(backend().GetClientRect(top), plat::TRect{});
  EXPECT_FALSE(backend().InvalidateRect(top, nullptr, true));
  EXPECT_EQ(backend().GetDC(a.handle), 0U);
  form.handle = a.handle = a1.handle = b.handle = 0;
  journal_.clear();
  backend().DestroyNativeWindow(top);
  EXPECT_TRUE(journal_.empty()) << "a destroyed window is unknown";
}

TEST_F(ContractTest, AWindowDestroyedByTheSystemIsForgottenAsIfTheProgramHadDestroyedIt) {
  // Must come before DestroyBySystem, which a driver without this ability may answer by throwing.
  if (!driver().SystemDestroysWindows()) GTEST_SKIP() << "no other program can destroy a window here";
  RecordingWindow& form = TopLevel("form");
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90, plat::CS_OWNDC);
  ShowAndWaitForPaints(form, {&view});
  const plat::HWND top = form.handle;
  journal_.clear();
  driver().DestroyBySystem(backend(), top);
  // The destruction may arrive through the loop, so the test waits for it. The top-level window's
  // Destroyed is the entry to wait for because it comes after its child's.
  ASSERT_TRUE(RunUntil([&] { return Entries("form.Destroyed").size() == 1; }));
  // The window may also have had the pointer or the focus, which the system takes away first.
  Journal destruction;
  std::copy_if(journal_.begin(), journal_.end(), std::back_inserter(destruction), [](const std::string& entry) {
    return entry.ends_with(".Destroying") || entry.ends_with(".Destroyed");
  });
  EXPECT_EQ(destruction.size(), 4U) << ::testing::PrintToString(journal_);
  ExpectDestructionOrder(destruction, {{"form", "view"}});
  EXPECT_EQ(backend().GetClientRect(top), plat::TRect{});
  form.handle = view.handle = 0;
}

TEST_F(ContractTest, StyleWordsKeepWhatWasAskedForAndGiveThePreviousValue) {
  RecordingWindow& form = TopLevel("form");
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90);
  const std::uint32_t asked = plat::WS_CHILD | plat::WS_CLIPSIBLINGS | plat::WS_VISIBLE;
  // The style is masked before comparing, since the backend may keep further bits. The whole word
  // is saved because SetWindowLongA must return exactly this value below.
  const std::uint32_t style = backend().GetWindowLongA(view.handle, plat::GWL_STYLE);
  EXPECT_EQ(style & asked, asked);
  EXPECT_EQ(backend().GetWindowLongA(form.handle, plat::GWL_STYLE) & plat::WS_OVERLAPPEDWINDOW,
            plat::WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(backend().SetWindowLongA(view.handle, plat::GWL_STYLE, style | plat::WS_CLIPCHILDREN), style);
  EXPECT_EQ(backend().GetWindowLongA(view.handle, plat::GWL_STYLE) & plat::WS_CLIPCHILDREN, plat::WS_CLIPCHILDREN);
  EXPECT_EQ(backend().GetWindowLongA(0, plat::GWL_STYLE), 0U) << "unknown window";
}

TEST_F(ContractTest, ShowingPaintsTheWindowAndItsShownChildrenWithErase) {
  RecordingWindow& form = TopLevel("form");
  RecordingWindow& shown = Child("shown", form.handle, 0, 0, 50, 50);
  RecordingWindow& hidden = Child("hidden", form.handle, 60, 0, 50, 50, 0, false);
  // Lets the loop run so that a paint sent too early has time to arrive. The child is created
  // visible, yet must stay unpainted while its parent is not shown.
  RunFor(Milliseconds(100));
  EXPECT_EQ(form.paints + shown.paints, 0) << "nothing is painted before the window is shown";
  EXPECT_EQ(backend().GetWindowLongA(form.handle, plat::GWL_STYLE) & plat::WS_VISIBLE, 0U);

  ShowAndWaitForPaints(form, {&shown});
  EXPECT_NE(backend().GetWindowLongA(form.handle, plat::GWL_STYLE) & plat::WS_VISIBLE, 0U);
  EXPECT_GE(form.erases, 1);
  EXPECT_GE(shown.erases, 1);
  EXPECT_EQ(hidden.paints, 0) << "a hidden window is not painted";

  // The parent is already on screen, so showing the child alone must be enough to get it painted.
  backend().ShowNativeWindow(hidden.handle, true);
  EXPECT_TRUE(RunUntil([&] { return hidden.paints > 0; }));
  EXPECT_NE(backend().GetWindowLongA(hidden.handle, plat::GWL_STYLE) & plat::WS_VISIBLE, 0U);
}

TEST_F(ContractTest, AResizeAsksForAPaintWithEraseAndIsNotReportedBack) {
  RecordingWindow& form = TopLevel("form");
  RecordingWindow& view = Child("view", form.handle, 8, 8, 120, 90, plat::CS_OWNDC);
  ShowAndWaitForPaints(form, {&view});
  // Showing the windows has already painted and erased them; without this reset the wait for an
  // erase below would succeed at once.
  view.paints = view.erases = 0;
  form.bounds.clear();
  view.bounds.clear();

  backend().MoveNativeWindow(view.handle, 10, 12, 150, 100);
  // Read before the loop runs again: the new size must be known as soon as the move returns.
  EXPECT_EQ(backend().GetClientRect(view.handle), (plat::TRect{0, 0, 150, 100}));
  EXPECT_TRUE(RunUntil([&] { return view.erases > 0; }))
      << "the resized window is painted anew, with erase: " << ::testing::PrintToString(journal_);
  backend().MoveNativeWindow(form.handle, 120, 90, 320, 210);
  // There is no event to wait for when nothing should come, so the loop runs for a while to give a
  // late report the chance to show up.
  RunFor(Milliseconds(200));
  EXPECT_TRUE(form.bounds.empty()) << "the program's own move came back as a move by the system";
  EXPECT_TRUE(view.bounds.empty());
}

TEST_F(ContractTest, AMoveByTheSystemIsReportedOnce) {
  RecordingWindow& form = TopLevel("form", 100, 80, 300, 200);
  ShowAndWaitForPaints(form);
  journal_.clear();
  driver().MoveBySystem(backend(), form.handle, 150, 90, 320, 210);
  ASSERT_TRUE(RunUntil([&] { return !form.bounds.empty(); }));
  // The wait above ends at the first report; running on lets a second one arrive, which the
  // one-element match below would then reject.
  RunFor(Milliseconds(100));
  // Right and bottom are position plus size: 150 + 320 = 470 and 90 + 210 = 300. Where the system
  // does not tell places, the window keeps the 100,80 it was created with and only the size
  // changes, giving 420 and 290.
  const plat::TRect moved =
      driver().TellsTopLevelPlaces() ? plat::TRect{150, 90, 470, 300} : plat::TRect{100, 80, 420, 290};
  EXPECT_THAT(form.bounds, ElementsAre(moved));
}

}  // namespace
}  // namespace contract
