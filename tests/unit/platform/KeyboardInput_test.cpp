// The keyboard at the controls: the focus that a press, SetFocus and Tab move, with OnEnter
// and OnExit; keys and characters at the focused control after the form's preview; keys that
// a handler swallows; and what cannot take the focus.
#include <gmock/gmock.h>

#include "InputFixture.h"
#include "platform/Exceptions.h"
#include "platform/VirtualKeys.h"

namespace input_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using KeyboardInputTest = InputFixture;

// Injects keys, characters and presses, lets the fixture deliver them, and then checks which
// control has the focus and what the journal holds. Injected input takes effect only in Pump,
// whereas Show, SetFocus and SetActiveControl move the focus at once, so checks may follow them
// directly. The tests start with the form shown, the focus on first and an empty journal. Key
// codes and characters are separate entries: a tap of the A key gives KeyDown 65, KeyPress 97 and
// KeyUp 65.
void Tap(plat::testing::TestingBackend& backend, unsigned short key) {
  backend.PressKey(key, true);
  backend.PressKey(key, false);
}

TEST_F(KeyboardInputTest, TheFirstControlInTabOrderTakesTheFocusWhenTheFormAppears) {
  EXPECT_TRUE(first->Focused());
  EXPECT_EQ(form->ActiveControl(), first);
  auto* other = new plat::TForm(&application());
  auto* last = new plat::TCustomControl(other);
  last->SetParent(other);
  last->SetName("last");
  // A tab stop makes this one a candidate for the focus, so the test shows that a control chosen
  // beforehand goes first.
  last->SetTabStop(true);
  auto* chosen = new plat::TCustomControl(other);
  chosen->SetParent(other);
  chosen->SetName("chosen");
  recorder.Listen(*chosen);
  other->SetActiveControl(chosen);
  other->Show();
  EXPECT_TRUE(chosen->Focused()) << "the active control set before the form appeared";
  // No "first.Exit" is written, although the focus went from the fixture's form to a control of
  // another form.
  EXPECT_THAT(journal, ElementsAre("chosen.Enter"));
  EXPECT_THROW(other->SetActiveControl(first), plat::EInvalidOperation) << "another form's control";
}

TEST_F(KeyboardInputTest, APressFocusesAControlWithTabStopAndEnterFollowsExit) {
  backend().MovePointer(second->Handle(), 5, 5);
  backend().PressButton(plat::mbLeft, true);
  Pump();
  EXPECT_TRUE(second->Focused());
  // The focus moves before OnMouseDown, so a handler of the press already finds its control
  // focused.
  EXPECT_THAT(journal, ElementsAre("second.MouseEnter", "second.MouseMove([], 5, 5)", "first.Exit", "second.Enter",
                                   "second.MouseDown(mbLeft, [ssLeft], 5, 5)"));
  // Ends the press first; a button still down would keep the mouse captured by second, and the
  // next press would not go to the new control.
  backend().PressButton(plat::mbLeft, false);
  auto* plain = AddControl("plain", 8, 100, false);
  backend().MovePointer(plain->Handle(), 5, 5);
  backend().PressButton(plat::mbLeft, true);
  backend().PressButton(plat::mbLeft, false);
  Pump();
  EXPECT_TRUE(second->Focused()) << "a control without TabStop is not focused by a press";
  plain->SetFocus();
  EXPECT_TRUE(plain->Focused()) << "but a program can focus it";
}

TEST_F(KeyboardInputTest, TabAndShiftTabMoveTheFocusInTabOrderAndTypeNothing) {
  auto* third = AddControl("third", 8, 100, true);
  auto* skipped = AddControl("skipped", 150, 100, false);
  auto* hidden = AddControl("hidden", 150, 150, true);
  hidden->SetVisible(false);
  // Moving third to the front makes the order differ from the order of creation, so a walk by
  // creation would fail below.
  third->SetTabOrder(0);  // third, first, second, skipped, hidden
  (void)skipped;
  journal.clear();
  Tap(backend(), plat::VK_TAB);  // from first
  Pump();
  EXPECT_TRUE(second->Focused());
  Tap(backend(), plat::VK_TAB);
  Pump();
  EXPECT_TRUE(third->Focused()) << "round past the end, past the hidden one and the one without TabStop";
  // Going back from third, the first in the order, wraps to the end and passes hidden and skipped
  // before it stops at second.
  backend().PressKey(plat::VK_SHIFT, true);
  Tap(backend(), plat::VK_TAB);
  backend().PressKey(plat::VK_SHIFT, false);
  Pump();
  EXPECT_TRUE(second->Focused());
  EXPECT_THAT(Only("Enter"), ElementsAre("second.Enter", "third.Enter", "second.Enter"));
  // A Tab that moves the focus gives no character; the next test shows the other case.
  EXPECT_THAT(Only("KeyPress"), IsEmpty());
  // Each Tab is heard by the control that had the focus before the move. Shift reports itself as a
  // key too, 16, with ssShift already set on its own KeyDown.
  EXPECT_THAT(Only("KeyDown"), ElementsAre("first.KeyDown(9, [])", "second.KeyDown(9, [])",
                                           "third.KeyDown(16, [ssShift])", "third.KeyDown(9, [ssShift])"));
}

TEST_F(KeyboardInputTest, AHandlerThatSwallowsTabKeepsTheFocus) {
  // The focus moves only after OnKeyDown has had its say, so taking the key there stops the move.
  recorder.swallowsKey = plat::VK_TAB;
  Tap(backend(), plat::VK_TAB);
  Pump();
  EXPECT_TRUE(first->Focused());
  EXPECT_THAT(Only("KeyPress"), ElementsAre("first.KeyPress(9)")) << "a swallowed key still types";
}

TEST_F(KeyboardInputTest, TheFormPreviewsTheKeysOfItsControlsWhenAskedAndMaySwallowThem) {
  Tap(backend(), 'A');
  Pump();
  // Without KeyPreview the form's handlers hear nothing. The character is a small a, 97, because
  // Shift is not down.
  EXPECT_THAT(journal, ElementsAre("first.KeyDown(65, [])", "first.KeyPress(97)", "first.KeyUp(65, [])"));
  journal.clear();
  form->SetKeyPreview(true);
  Tap(backend(), 'A');
  // A character without a key: it gives KeyPress alone, with no KeyDown or KeyUp. U+1F600 arrives
  // whole, as the single value 128512.
  backend().TypeCharacter(U'\U0001F600');
  Pump();
  EXPECT_THAT(journal, ElementsAre("form.KeyDown(65, [])", "first.KeyDown(65, [])", "form.KeyPress(97)",
                                   "first.KeyPress(97)", "form.KeyUp(65, [])", "first.KeyUp(65, [])",
                                   "form.KeyPress(128512)", "first.KeyPress(128512)"));
  journal.clear();
  // The form and first share this recorder, and the form hears first, so it is the form that
  // swallows. The key and the character have to be taken separately, and the release still reaches
  // first.
  recorder.swallowsKey = 'B';
  recorder.swallowsCharacter = U'b';
  Tap(backend(), 'B');
  Pump();
  EXPECT_THAT(journal,
              ElementsAre("form.KeyDown(66, [])", "form.KeyPress(98)", "form.KeyUp(66, [])", "first.KeyUp(66, [])"));
}

TEST_F(KeyboardInputTest, AHeldKeyRepeatsOnKeyDown) {
  backend().PressKey(plat::VK_LEFT, true);
  // A second press with no release between them is how a held key looks. It gives another KeyDown
  // but only one KeyUp at the end, and an arrow key gives no KeyPress.
  backend().PressKey(plat::VK_LEFT, true);
  backend().PressKey(plat::VK_LEFT, false);
  Pump();
  EXPECT_THAT(journal, ElementsAre("first.KeyDown(37, [])", "first.KeyDown(37, [])", "first.KeyUp(37, [])"));
}

TEST_F(KeyboardInputTest, OnlyAVisibleAndEnabledControlOnAShownFormCanTakeTheFocus) {
  second->SetEnabled(false);
  EXPECT_FALSE(second->CanFocus());
  EXPECT_THROW(second->SetFocus(), plat::EInvalidOperation);
  // Enabled again, so that the hidden form is the only reason left for the refusals below.
  second->SetEnabled(true);
  form->Hide();
  EXPECT_FALSE(second->CanFocus()) << "its form is hidden";
  EXPECT_THROW(second->SetFocus(), plat::EInvalidOperation);
}

TEST_F(KeyboardInputTest, AFocusedControlThatGoesLeavesTheFormWithoutAnActiveControl) {
  ASSERT_EQ(form->ActiveControl(), first);
  plat::Free(first);
  first = nullptr;
  EXPECT_EQ(form->ActiveControl(), nullptr);
  // Zero means that no window has the focus; it does not pass to second by itself.
  EXPECT_EQ(backend().GetFocus(), 0U);
  second->SetFocus();
  EXPECT_THAT(journal, ElementsAre("second.Enter")) << "no exit of a control that is gone";
}

}  // namespace
}  // namespace input_testing
