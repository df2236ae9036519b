// Input listeners: a component hears a control's input before the control's own handlers,
// may take keys, characters, wheel turns and the pointer from them, may ask to hear first, and
// is told when the control goes.
#include "platform/InputListener.h"

#include <gmock/gmock.h>

#include "InputFixture.h"
#include "platform/VirtualKeys.h"

namespace input_testing {
namespace {

using ::testing::ElementsAre;

class Listener : public plat::TInputListener {
 public:
  Listener(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  void MouseDown(plat::TWinControl& control, plat::TMouseButton /*button*/, plat::TShiftState /*shift*/, int x,
                 int y) override {
    Write(control, "MouseDown(" + std::to_string(x) + ", " + std::to_string(y) + ")");
    if (onMouseDown) onMouseDown();
  }
  void MouseMove(plat::TWinControl& control, plat::TShiftState shift, int /*x*/, int /*y*/) override {
    Write(control, "MouseMove(" + ShiftText(shift) + ")");
  }
  void MouseUp(plat::TWinControl& control, plat::TMouseButton /*button*/, plat::TShiftState /*shift*/, int /*x*/,
               int /*y*/) override {
    Write(control, "MouseUp");
  }
  bool MouseWheel(plat::TWinControl& control, plat::TShiftState /*shift*/, int delta, plat::TPoint /*place*/) override {
    Write(control, "MouseWheel(" + std::to_string(delta) + ")");
    return takesWheel;
  }
  void KeyDown(plat::TWinControl& control, unsigned short& key, plat::TShiftState /*shift*/) override {
    Write(control, "KeyDown(" + std::to_string(key) + ")");
    if (key == takesKey) key = 0;
  }
  void KeyUp(plat::TWinControl& control, unsigned short& key, plat::TShiftState /*shift*/) override {
    Write(control, "KeyUp(" + std::to_string(key) + ")");
    if (key == takesKey) key = 0;
  }
  void KeyPress(plat::TWinControl& control, char32_t& character) override {
    Write(control, "KeyPress(" + std::to_string(static_cast<unsigned>(character)) + ")");
    if (character == takesCharacter) character = 0;
  }
  bool TakesPointer(plat::TWinControl& /*control*/) override { return takesPointer; }
  [[nodiscard]] bool HearsFirst() const override { return hearsFirst; }
  void InputControlDestroying(plat::TWinControl& control) override { Write(control, "Destroying"); }

  bool takesWheel = false;
  bool takesPointer = false;
  bool hearsFirst = false;
  unsigned short takesKey = 0;
  char32_t takesCharacter = 0;
  std::function<void()> onMouseDown;

 private:
  void Write(plat::TWinControl& control, const std::string& what) {
    journal_.push_back(name_ + "@" + control.Name() + "." + what);
  }

  Journal& journal_;
  std::string name_;
};

using InputListenerTest = InputFixture;

TEST_F(InputListenerTest, ListenersHearBeforeTheHandlersInTheOrderTheyWereAdded) {
  Listener one(journal, "one");
  Listener two(journal, "two");
  first->AddInputListener(one);
  first->AddInputListener(two);
  // Adding a listener twice changes nothing: below, "one" hears each event once and keeps its
  // place before "two".
  first->AddInputListener(one);
  backend().MovePointer(first->Handle(), 3, 4);
  backend().PressButton(plat::mbLeft, true);
  backend().PressButton(plat::mbLeft, false);
  Pump();
  // Click comes out of the release, yet it stands before the listeners' MouseUp as well as the
  // handler's. The listeners hear each raw event just ahead of the handler for that event.
  EXPECT_THAT(
      journal,
      ElementsAre("first.MouseEnter", "one@first.MouseMove([])", "two@first.MouseMove([])", "first.MouseMove([], 3, 4)",
                  "one@first.MouseDown(3, 4)", "two@first.MouseDown(3, 4)", "first.MouseDown(mbLeft, [ssLeft], 3, 4)",
                  "first.Click", "one@first.MouseUp", "two@first.MouseUp", "first.MouseUp(mbLeft, [], 3, 4)"));
  // The listeners are locals and the control belongs to the fixture, so they must be taken off
  // before they go out of scope.
  first->RemoveInputListener(one);
  first->RemoveInputListener(two);
}

TEST_F(InputListenerTest, AListenerThatTakesAKeyACharacterOrATurnKeepsItFromTheHandlersAndTheParent) {
  Listener one(journal, "one");
  Listener two(journal, "two");
  first->AddInputListener(one);
  first->AddInputListener(two);
  one.takesKey = plat::VK_UP;
  one.takesCharacter = U'a';
  one.takesWheel = true;
  backend().PressKey(plat::VK_UP, true);
  backend().PressKey(plat::VK_DOWN, true);
  backend().PressKey(plat::VK_UP, false);
  backend().PressKey(plat::VK_DOWN, false);
  backend().TypeCharacter(U'a');
  backend().TypeCharacter(U'b');
  backend().MovePointer(first->Handle(), 3, 4);
  backend().TurnWheel(120, false);
  Pump();
  EXPECT_THAT(Only("KeyDown"), ElementsAre("first.KeyDown(40, [])"));
  EXPECT_THAT(Only("KeyUp"), ElementsAre("first.KeyUp(40, [])"));
  EXPECT_THAT(Only("KeyPress"), ElementsAre("first.KeyPress(98)"));
  for (const char* taken : {"KeyDown(38)", "KeyUp(38)", "KeyPress(97)"}) {
    EXPECT_THAT(journal, ::testing::Contains(std::string("one@first.") + taken));
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains(std::string("two@first.") + taken)));
  }
  EXPECT_THAT(journal, ::testing::Contains("two@first.KeyPress(98)"));
  EXPECT_THAT(journal, ::testing::Contains("one@first.MouseWheel(120)"));
  EXPECT_THAT(Only("MouseWheel"), ::testing::IsEmpty()) << "neither the control's handler nor the form's";
  first->RemoveInputListener(one);
  first->RemoveInputListener(two);
}

TEST_F(InputListenerTest, AListenerThatTakesThePointerKeepsItsEventsFromTheOthersAndTheHandlers) {
  Listener one(journal, "one");
  Listener two(journal, "two");
  first->AddInputListener(one);
  first->AddInputListener(two);
  one.takesPointer = true;
  backend().MovePointer(first->Handle(), 3, 4);
  backend().PressButton(plat::mbLeft, true);
  backend().PressButton(plat::mbLeft, false);
  Pump();
  EXPECT_THAT(journal, ElementsAre("first.MouseEnter", "one@first.MouseMove([])", "one@first.MouseDown(3, 4)",
                                   "first.Click", "one@first.MouseUp"));
  first->RemoveInputListener(one);
  first->RemoveInputListener(two);
}

TEST_F(InputListenerTest, AListenerThatHearsFirstGoesAheadOfThoseAddedBefore) {
  Listener one(journal, "one");
  Listener two(journal, "two");
  Listener three(journal, "three");
  two.hearsFirst = true;
  three.hearsFirst = true;
  first->AddInputListener(one);
  first->AddInputListener(two);
  first->AddInputListener(three);
  backend().PressKey(plat::VK_DOWN, true);
  Pump();
  EXPECT_THAT(journal, ElementsAre("two@first.KeyDown(40)", "three@first.KeyDown(40)", "one@first.KeyDown(40)",
                                   "first.KeyDown(40, [])"));
  first->RemoveInputListener(one);
  first->RemoveInputListener(two);
  first->RemoveInputListener(three);
}

TEST_F(InputListenerTest, AListenerMayRemoveOthersWhileItHearsAndIsToldWhenTheControlGoes) {
  Listener one(journal, "one");
  Listener two(journal, "two");
  first->AddInputListener(one);
  first->AddInputListener(two);
  // "two" is next in line for the very press that "one" is hearing, so the removal has to count
  // for the delivery under way and not only for the next event.
  one.onMouseDown = [&] { first->RemoveInputListener(two); };
  backend().MovePointer(first->Handle(), 3, 4);
  backend().PressButton(plat::mbLeft, true);
  backend().PressButton(plat::mbLeft, false);
  Pump();
  EXPECT_THAT(journal, ::testing::Contains("one@first.MouseUp"));
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("two@first.MouseDown(3, 4)")));
  EXPECT_THAT(journal, ::testing::Not(::testing::Contains("two@first.MouseUp")));
  // Leaves only what the two Free calls write.
  journal.clear();
  // "two" was taken off first above, so it now hears of second's end alone, while "one" is still
  // on first.
  second->AddInputListener(two);
  plat::Free(first);
  plat::Free(second);
  EXPECT_THAT(journal, ElementsAre("one@first.Destroying", "two@second.Destroying"));
}

}  // namespace
}  // namespace input_testing
