// The pointer through the seam: presses, moves and releases with the shift state, the capture
// during a drag, moves merged while the program is busy, double clicks, the wheel, the
// pointer coming over and leaving windows, and the pointer's shape.
#include <gmock/gmock.h>

#include "InputFixture.h"
#include "platform/Cursors.h"

namespace contract {
namespace {

using plat::mbLeft;
using plat::mbRight;
using ::testing::ElementsAre;

// The driver plays the user's hand here, and the cases compare what each window's sink wrote with
// entries built by `PointerText` and `MoveText`. A case first brings the pointer to a known place
// with `PointTo`, which waits until the move is heard, and then clears the journal so that this
// move is not counted. It then makes its input, waits for the last entry it expects, and compares
// the whole list. Coordinates are those of the window that hears the event, also during a capture.
TEST_F(InputTest, APressMovesAndAReleaseReachTheWindowUnderThePointer) {
  PointTo(*a, 10, 20);
  journal_.clear();
  driver().PressButton(backend(), mbLeft, true);
  driver().MovePointer(backend(), a->handle, 30, 40);
  driver().PressButton(backend(), mbLeft, false);
  ASSERT_TRUE(WaitFor("a." + PointerText("MouseUp", mbLeft, 0, 30, 40))) << ::testing::PrintToString(journal_);
  // The shift state is that after the change: the press already carries `ssLeft`, the move keeps
  // it, and the release has 0.
  EXPECT_THAT(PointerEntries("a"),
              ElementsAre(PointerText("MouseDown", mbLeft, plat::ssLeft, 10, 20), MoveText(plat::ssLeft, 30, 40),
                          PointerText("MouseUp", mbLeft, 0, 30, 40)));
  EXPECT_TRUE(PointerEntries("b").empty());
}

TEST_F(InputTest, EveryButtonComesWithItsShiftFlag) {
  struct Case {
    plat::TMouseButton button;
    plat::TShiftState flag;
  };
  PointTo(*b, 5, 6);
  // The shift state has flags for the left, right and middle buttons; the two extra buttons are
  // told by the button's own value and come with a state of 0.
  for (const Case& c : {Case{mbRight, plat::ssRight}, Case{plat::mbMiddle, plat::ssMiddle}, Case{plat::mbExtra1, 0},
                        Case{plat::mbExtra2, 0}}) {
    journal_.clear();
    Click(c.button);
    ASSERT_TRUE(WaitFor("b." + PointerText("MouseUp", c.button, 0, 5, 6))) << ::testing::PrintToString(journal_);
    EXPECT_THAT(PointerEntries("b"), ElementsAre(PointerText("MouseDown", c.button, c.flag, 5, 6),
                                                 PointerText("MouseUp", c.button, 0, 5, 6)));
  }
}

TEST_F(InputTest, ADragKeepsReportingOutsideTheWindowUntilTheLastButtonIsUp) {
  a->capturesOnPress = true;
  PointTo(*a, 10, 20);
  journal_.clear();
  driver().PressButton(backend(), mbLeft, true);
  // The window takes the capture when it hears the press, as a user's drag gives it time to.
  ASSERT_TRUE(WaitFor("a." + PointerText("MouseDown", mbLeft, plat::ssLeft, 10, 20)));
  // Over the form, outside the view: still the view's, in its own coordinates.
  driver().MovePointer(backend(), form->handle, 200, 150);
  // The view lies at 8, 8 in the form, so the form's 200, 150 is the view's 192, 142.
  ASSERT_TRUE(WaitFor("a." + MoveText(plat::ssLeft, 192, 142))) << ::testing::PrintToString(journal_);
  EXPECT_EQ(backend().GetCapture(), a->handle);
  // The second button goes down before the first comes up, so a button is held throughout and the
  // capture may not end with the left one's release.
  driver().PressButton(backend(), mbRight, true);
  driver().PressButton(backend(), mbLeft, false);
  driver().MovePointer(backend(), form->handle, 220, 140);
  driver().PressButton(backend(), mbRight, false);
  // The last move to 220, 140 in the form is 212, 132 in the view, and the release reports that
  // place.
  ASSERT_TRUE(WaitFor("a." + PointerText("MouseUp", mbRight, 0, 212, 132))) << ::testing::PrintToString(journal_);
  EXPECT_EQ(backend().GetCapture(), 0U);
  EXPECT_TRUE(PointerEntries("form").empty()) << ::testing::PrintToString(journal_);
  // Once the last button is up, the pointer's input is the form's again.
  PointTo(*form, 230, 120);
}

TEST_F(InputTest, MovesThatQueueUpArriveAsOneAtTheLatestPlaceAndNeverAcrossAPress) {
  PointTo(*a, 1, 1);
  journal_.clear();
  // The loop does not run meanwhile: everything queues up.
  for (int i = 2; i <= 20; ++i) driver().MovePointer(backend(), a->handle, i, i);
  driver().PressButton(backend(), mbLeft, true);
  // The second run doubles y so that its places differ from the diagonal of the first; its last
  // one is 40, 80.
  for (int i = 21; i <= 40; ++i) driver().MovePointer(backend(), a->handle, i, 2 * i);
  driver().PressButton(backend(), mbLeft, false);
  ASSERT_TRUE(WaitFor("a." + PointerText("MouseUp", mbLeft, 0, 40, 80))) << ::testing::PrintToString(journal_);
  // Nineteen moves become one at 20, 20 and the next twenty one at 40, 80. The press divides them:
  // merged across it, the moves would put the press at a place where the button did not go down.
  EXPECT_THAT(PointerEntries("a"),
              ElementsAre(MoveText(0, 20, 20), PointerText("MouseDown", mbLeft, plat::ssLeft, 20, 20),
                          MoveText(plat::ssLeft, 40, 80), PointerText("MouseUp", mbLeft, 0, 40, 80)));
}

TEST_F(InputTest, ASecondPressNearTheFirstIsADoubleClickAndAThirdIsNot) {
  PointTo(*a, 20, 20);
  journal_.clear();
  Click();
  // One pixel is near enough for a double click, and the second press reports its own place, 21,
  // 20.
  driver().MovePointer(backend(), a->handle, 21, 20);
  Click();
  Click();
  // All three clicks must be through before the pause, so that the pause lies between the third
  // and the fourth.
  ASSERT_TRUE(RunUntil([&] { return Entries("a.MouseUp").size() == 3; })) << ::testing::PrintToString(journal_);
  // The 700 milliseconds have to outlast the double-click time, so that the fourth press starts
  // anew although the pointer has not moved.
  driver().Busy(backend(), Milliseconds(700));
  Click();
  driver().MovePointer(backend(), a->handle, 40, 40);
  Click();
  // This press follows the fifth at the same place and in time, so it is a double click: the
  // fifth, too far from the fourth, had begun a new pair.
  Click();
  ASSERT_TRUE(RunUntil([&] { return Entries("a.MouseUp").size() == 6; })) << ::testing::PrintToString(journal_);
  const plat::TShiftState single = plat::ssLeft;
  const plat::TShiftState doubled = plat::ssLeft | plat::ssDouble;
  EXPECT_THAT(Entries("a.MouseDown"), ElementsAre("a." + PointerText("MouseDown", mbLeft, single, 20, 20),
                                                  "a." + PointerText("MouseDown", mbLeft, doubled, 21, 20),
                                                  "a." + PointerText("MouseDown", mbLeft, single, 21, 20),
                                                  "a." + PointerText("MouseDown", mbLeft, single, 21, 20),  // too late
                                                  "a." + PointerText("MouseDown", mbLeft, single, 40, 40),  // too far
                                                  "a." + PointerText("MouseDown", mbLeft, doubled, 40, 40)));
}

TEST_F(InputTest, TheWheelTurnsInStepsOf120OverTheWindowUnderThePointer) {
  PointTo(*b, 30, 40);
  journal_.clear();
  driver().TurnWheel(backend(), 1, false);
  driver().TurnWheel(backend(), -1, false);
  driver().TurnWheel(backend(), 1, true);
  driver().TurnWheel(backend(), -1, true);
  ASSERT_TRUE(WaitFor("b.MouseWheelHorz(-120, [], 30, 40)")) << ::testing::PrintToString(journal_);
  // The prefix `b.MouseWheel` also fits the horizontal entries, so one list shows both directions
  // in order. One step is 120, and a step back is -120.
  EXPECT_THAT(Entries("b.MouseWheel"),
              ElementsAre("b.MouseWheel(120, [], 30, 40)", "b.MouseWheel(-120, [], 30, 40)",
                          "b.MouseWheelHorz(120, [], 30, 40)", "b.MouseWheelHorz(-120, [], 30, 40)"));
  EXPECT_TRUE(Entries("a.MouseWheel").empty());
  EXPECT_TRUE(PointerEntries("b").empty()) << "a wheel is no button";
}

TEST_F(InputTest, ThePointerEntersAndLeavesOneWindowAtATime) {
  // The two views cover x from 8 to 128 and from 150 to 270, down to y = 98, so 140, 150 is bare
  // form.
  PointTo(*form, 140, 150);
  journal_.clear();
  PointTo(*a, 10, 10);
  PointTo(*b, 10, 10);
  PointTo(*form, 140, 150);
  Journal crossings;
  for (const std::string& entry : journal_) {
    if (entry.ends_with(".MouseEnter") || entry.ends_with(".MouseLeave")) crossings.push_back(entry);
  }
  // A leave comes before the next window's enter, so at no time do two windows believe that they
  // have the pointer. The form is left when the pointer goes onto its own child.
  EXPECT_THAT(crossings, ElementsAre("form.MouseLeave", "a.MouseEnter", "a.MouseLeave", "b.MouseEnter", "b.MouseLeave",
                                     "form.MouseEnter"));
}

TEST_F(ProgramInputTest, TheCaptureIsKeptForOneWindowAtATime) {
  EXPECT_EQ(backend().SetCapture(a->handle), 0U);
  EXPECT_EQ(backend().GetCapture(), a->handle);
  EXPECT_EQ(backend().SetCapture(b->handle), a->handle);
  EXPECT_TRUE(backend().ReleaseCapture());
  EXPECT_EQ(backend().GetCapture(), 0U);
  RecordingWindow& gone = Child("gone", form->handle, 0, 120, 20, 20);
  const plat::HWND destroyed = gone.handle;
  // The window is destroyed while it holds the capture, and the capture may not go on naming a
  // handle that is gone.
  backend().SetCapture(destroyed);
  backend().DestroyNativeWindow(destroyed);
  gone.handle = 0;
  EXPECT_NE(backend().GetCapture(), destroyed);
  EXPECT_EQ(backend().SetCapture(destroyed), 0U) << "unknown window";
  EXPECT_NE(backend().GetCapture(), destroyed);
}

TEST_F(InputTest, TheWindowShowsItsPointerShapeAndTheArrowByDefault) {
  // Each call uses another x, from 10 to 15. The journal is not cleared between them, so at a
  // repeated place `PointTo` would find the old entry and return before the pointer had arrived.
  auto shownOverA = [&](int cursor, int x) {
    EXPECT_TRUE(backend().SetNativeWindowCursor(a->handle, cursor));
    PointTo(*a, x, 10);
    // A server shows the new shape once it has taken the request, which may come after
    // another client's question.
    RunFor(Milliseconds(100));
    return driver().CursorShown(backend());
  };
  PointTo(*form, 140, 150);
  // The form has been given no shape, so what it shows is the default that the arrow is compared
  // with.
  const std::string formDefault = driver().CursorShown(backend());
  const std::string cross = shownOverA(plat::crCross, 10);
  const std::string hand = shownOverA(plat::crHandPoint, 11);
  const std::string arrow = shownOverA(plat::crArrow, 12);
  const std::string unknown = shownOverA(12345, 13);
  const std::string none = shownOverA(plat::crNone, 14);
  // The default is asked for after `crNone`, so the case also shows that a hidden pointer comes
  // back.
  const std::string backToDefault = shownOverA(plat::crDefault, 15);
  EXPECT_NE(cross, hand);
  EXPECT_NE(cross, arrow);
  EXPECT_EQ(arrow, formDefault);
  EXPECT_EQ(unknown, arrow) << "a number without a shape shows the arrow";
  EXPECT_EQ(none, "none");
  EXPECT_EQ(backToDefault, arrow);
  EXPECT_FALSE(backend().SetNativeWindowCursor(0, plat::crCross)) << "unknown window";
}

}  // namespace
}  // namespace contract
