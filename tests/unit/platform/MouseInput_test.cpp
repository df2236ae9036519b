// The mouse at the controls: the handlers' arguments, the capture during a drag, clicks and
// double clicks in the class library's order, the wheel going up to the parents, the pointer
// coming over and leaving, and the pointer's shape.
#include <gmock/gmock.h>

#include "InputFixture.h"
#include "platform/Cursors.h"

namespace input_testing {
namespace {

using plat::mbLeft;
using plat::testing::CallLog;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MouseInputTest = InputFixture;

// Moves the pointer, presses buttons and turns the wheel through the backend, then compares the
// handlers' entries after Pump. A position is given relative to the window it is injected for, and
// each handler hears it relative to its own control. The expected numbers rest on the places of
// the fixture's controls on the form: first at (8, 8) and second at (150, 8). A change to those
// places changes the numbers here.
TEST_F(MouseInputTest, ADragOutsideTheControlKeepsReportingToItUntilTheLastButtonIsUp) {
  backend().MovePointer(first->Handle(), 10, 10);
  backend().PressButton(mbLeft, true);
  Pump();
  EXPECT_EQ(backend().GetCapture(), first->Handle());
  // Given for the form's window, but first has the capture, so it is reported there as 200 - 8 =
  // 192 and 150 - 8 = 142.
  backend().MovePointer(form->Handle(), 200, 150);
  backend().PressButton(plat::mbRight, true);
  // The shift state of a release describes what is still held: ssRight here, and nothing when the
  // right button goes up.
  backend().PressButton(mbLeft, false);
  Pump();
  EXPECT_EQ(backend().GetCapture(), first->Handle()) << "the right button is still down";
  backend().PressButton(plat::mbRight, false);
  Pump();
  EXPECT_EQ(backend().GetCapture(), 0U);
  EXPECT_THAT(Only("MouseUp"),
              ElementsAre("first.MouseUp(mbLeft, [ssRight], 192, 142)", "first.MouseUp(mbRight, [], 192, 142)"));
  EXPECT_THAT(Only("MouseMove"), ElementsAre("first.MouseMove([], 10, 10)", "first.MouseMove([ssLeft], 192, 142)"));
  EXPECT_THAT(Only("Click"), IsEmpty()) << "released outside";
}

TEST_F(MouseInputTest, AClickComesBeforeTheReleaseAndADoubleClickBeforeItsSecondPress) {
  backend().MovePointer(first->Handle(), 10, 10);
  for (int i = 0; i < 2; ++i) {
    backend().PressButton(mbLeft, true);
    backend().PressButton(mbLeft, false);
  }
  Pump();
  // The second press gives DblClick in place of a second Click, and its MouseDown carries ssDouble
  // as well. The second release gives only MouseUp.
  EXPECT_THAT(
      journal,
      ElementsAre("first.MouseEnter", "first.MouseMove([], 10, 10)", "first.MouseDown(mbLeft, [ssLeft], 10, 10)",
                  "first.Click", "first.MouseUp(mbLeft, [], 10, 10)", "first.DblClick",
                  "first.MouseDown(mbLeft, [ssLeft, ssDouble], 10, 10)", "first.MouseUp(mbLeft, [], 10, 10)"));
}

TEST_F(MouseInputTest, ADoubleClickIsASecondPressWithin500MsInsideTheBoxOfTwoPixelsAroundTheFirst) {
  struct Case {
    int dx;
    int dy;
    std::uint64_t ms;
    bool doubled;
  };
  const Case cases[] = {{2, 2, 0, true},  {-2, -2, 500, true}, {2, -2, 499, true},
                        {3, 0, 0, false}, {0, -3, 0, false},   {0, 0, 501, false}};
  for (const Case& c : cases) {
    backend().Advance(1000);
    backend().MovePointer(first->Handle(), 10, 10);
    backend().PressButton(mbLeft, true);
    backend().PressButton(mbLeft, false);
    backend().Advance(c.ms);
    backend().MovePointer(first->Handle(), 10 + c.dx, 10 + c.dy);
    backend().PressButton(mbLeft, true);
    backend().PressButton(mbLeft, false);
    Pump();
    const std::string second = Only("MouseDown").back();
    EXPECT_EQ(second.find("ssDouble") != std::string::npos, c.doubled)
        << second << " after " << c.ms << " ms at " << c.dx << ", " << c.dy;
  }
}

TEST_F(MouseInputTest, OnlyTheLeftButtonClicks) {
  backend().MovePointer(first->Handle(), 10, 10);
  for (const plat::TMouseButton button : {plat::mbRight, plat::mbMiddle, plat::mbExtra1}) {
    backend().PressButton(button, true);
    backend().PressButton(button, false);
  }
  Pump();
  EXPECT_THAT(Only("Click"), IsEmpty());
  // Shows that the presses did arrive, so the missing clicks are not just missing input.
  EXPECT_EQ(Only("MouseDown").size(), 3U);
}

TEST_F(MouseInputTest, AWheelTurnThatNoHandlerTakesGoesToTheParentAtItsPlaceThere) {
  backend().MovePointer(second->Handle(), 30, 40);
  backend().TurnWheel(120, false);
  // The second argument chooses the horizontal wheel, which has its own event but goes up to the
  // parent in the same way.
  backend().TurnWheel(-120, true);
  Pump();
  // The parent hears the place in its own coordinates: 30 + 150 = 180 and 40 + 8 = 48.
  EXPECT_THAT(Only("MouseWheel"),
              ElementsAre("second.MouseWheel([], 120, 30, 40)", "form.MouseWheel([], 120, 180, 48)"));
  EXPECT_THAT(Only("MouseWheelHorz"),
              ElementsAre("second.MouseWheelHorz([], -120, 30, 40)", "form.MouseWheelHorz([], -120, 180, 48)"));
  journal.clear();
  recorder.handlesWheel = true;
  // The pointer has not moved since, so the turn comes at the same place; now second takes it and
  // the form hears nothing.
  backend().TurnWheel(-240, false);
  Pump();
  EXPECT_THAT(Only("MouseWheel"), ElementsAre("second.MouseWheel([], -240, 30, 40)"));
}

TEST_F(MouseInputTest, ThePointerEntersAndLeavesTheControlsOneAtATime) {
  backend().MovePointer(first->Handle(), 10, 10);
  backend().MovePointer(second->Handle(), 10, 10);
  // A bare spot of the form, right of first and left of second. Only here does the pointer enter
  // the form itself.
  backend().MovePointer(form->Handle(), 140, 150);
  Pump();
  EXPECT_THAT(Only("MouseEnter"), ElementsAre("first.MouseEnter", "second.MouseEnter", "form.MouseEnter"));
  EXPECT_THAT(Only("MouseLeave"), ElementsAre("first.MouseLeave", "second.MouseLeave"));
}

TEST_F(MouseInputTest, TheCursorGoesToTheNativeWindowWhenSetAndWhenMade) {
  first->SetCursor(plat::crHandPoint);
  // The window already exists, so the change is passed on at once, without Pump; crHandPoint is
  // written as -21.
  EXPECT_THAT(CallLog::Instance().Entries(), Contains("SetNativeWindowCursor(2, -21)"));
  backend().MovePointer(first->Handle(), 10, 10);
  EXPECT_EQ(backend().CursorShown(), plat::crHandPoint);
  auto* later = new plat::TCustomControl(form);
  // Set before there is a parent, so the control has to keep the cursor and hand it over once its
  // window is made.
  later->SetCursor(plat::crCross);
  later->SetParent(form);
  EXPECT_THAT(CallLog::Instance().Entries(),
              Contains("SetNativeWindowCursor(" + std::to_string(later->Handle()) + ", -3)"));
  // Drops the earlier calls, so that any entry found below would come from the repeated SetCursor.
  ClearLog();
  later->SetCursor(plat::crCross);
  EXPECT_THAT(CallLog::Instance().Matching("SetNativeWindowCursor"), IsEmpty()) << "no change, no call";
}

}  // namespace
}  // namespace input_testing
