// The keyboard through the seam: the focus with its order of notices, keys going to the
// window with the focus with the characters they type, repeats of a held key, keys the
// program takes, and characters that no key has.
#include <gmock/gmock.h>

#include "InputFixture.h"
#include "platform/VirtualKeys.h"

namespace contract {
namespace {

using ::testing::ElementsAre;

// The cases here give a view the focus, let the driver press keys, and compare the journal that
// the windows' sinks write with the exact entries expected. `FocusEntries` keeps the focus notices
// of all windows in their common order, which shows who heard first, while `KeyEntries` is asked
// for one window at a time. Input arrives through the loop, so a case waits for the last entry it
// expects before it compares. The focus case derives from `ProgramInputTest` and runs also where
// the driver makes no user's input.
Journal FocusEntries(const Journal& journal) {
  Journal out;
  for (const std::string& entry : journal) {
    if (entry.ends_with(".SetFocus") || entry.ends_with(".KillFocus")) out.push_back(entry);
  }
  return out;
}

TEST_F(ProgramInputTest, TheFocusGoesToOneWindowAndTheLoserHearsFirst) {
  EXPECT_EQ(backend().GetFocus(), form->handle) << "a top-level window takes the focus when it appears";
  journal_.clear();
  // `SetFocus` returns the window that had the focus before, here the form.
  EXPECT_EQ(backend().SetFocus(a->handle), form->handle);
  EXPECT_THAT(FocusEntries(journal_), ElementsAre("form.KillFocus", "a.SetFocus"));
  EXPECT_EQ(backend().GetFocus(), a->handle);
  journal_.clear();
  EXPECT_EQ(backend().SetFocus(b->handle), a->handle);
  // The window already has the focus, so it is returned as its own predecessor and adds no notices
  // to the two checked below.
  EXPECT_EQ(backend().SetFocus(b->handle), b->handle) << "again: nothing changes";
  EXPECT_THAT(FocusEntries(journal_), ElementsAre("a.KillFocus", "b.SetFocus"));

  RecordingWindow& gone = Child("gone", form->handle, 0, 120, 20, 20);
  // The handle is copied first because the record's own is cleared after the destruction, and the
  // case still needs the old value to ask for a window that is gone.
  const plat::HWND destroyed = gone.handle;
  backend().DestroyNativeWindow(destroyed);
  gone.handle = 0;
  journal_.clear();
  EXPECT_EQ(backend().SetFocus(destroyed), 0U) << "unknown window";
  EXPECT_EQ(backend().GetFocus(), b->handle);
  EXPECT_TRUE(FocusEntries(journal_).empty());
  const plat::HWND focused = b->handle;
  backend().DestroyNativeWindow(focused);
  b->handle = 0;
  // Where the focus goes now is left open; it must just not stay with the destroyed window.
  EXPECT_NE(backend().GetFocus(), focused);
}

TEST_F(InputTest, KeysGoToTheFocusedWindowWithTheCharactersTheyType) {
  backend().SetFocus(a->handle);
  // The pointer rests over the other view, so keys that followed the pointer instead of the focus
  // would show up in b's entries.
  PointTo(*b, 10, 10);
  journal_.clear();
  driver().PressKey(backend(), plat::VK_SHIFT, true);
  Tap('A');
  driver().PressKey(backend(), plat::VK_SHIFT, false);
  Tap('B');
  Tap(plat::VK_LEFT);
  Tap(plat::VK_RETURN);
  ASSERT_TRUE(WaitFor("a." + KeyText("KeyUp", plat::VK_RETURN, 0))) << ::testing::PrintToString(journal_);
  const plat::TShiftState shift = plat::ssShift;
  // The shift state is the one after the key has changed: Shift's own press already carries
  // `ssShift` and its release no longer does. 'A' typed under Shift gives `A`, 'B' after it gives
  // a small `b`. The left arrow types no character, while Return types a carriage return.
  EXPECT_THAT(KeyEntries("a"),
              ElementsAre(KeyText("KeyDown", plat::VK_SHIFT, shift), KeyText("KeyDown", 'A', shift), CharText(U'A'),
                          KeyText("KeyUp", 'A', shift), KeyText("KeyUp", plat::VK_SHIFT, 0), KeyText("KeyDown", 'B', 0),
                          CharText(U'b'), KeyText("KeyUp", 'B', 0), KeyText("KeyDown", plat::VK_LEFT, 0),
                          KeyText("KeyUp", plat::VK_LEFT, 0), KeyText("KeyDown", plat::VK_RETURN, 0), CharText(U'\r'),
                          KeyText("KeyUp", plat::VK_RETURN, 0)));
  EXPECT_TRUE(KeyEntries("b").empty());
}

TEST_F(InputTest, AHeldKeyRepeatsItsKeyDownWithoutAKeyUp) {
  backend().SetFocus(a->handle);
  journal_.clear();
  driver().HoldKey(backend(), 'Z');
  ASSERT_TRUE(WaitFor("a." + KeyText("KeyUp", 'Z', 0))) << ::testing::PrintToString(journal_);
  const Journal keys = KeyEntries("a");
  // Five entries are two pairs of key down and character plus the final key up, the least that
  // shows a repeat.
  ASSERT_GE(keys.size(), 5U) << ::testing::PrintToString(keys);
  // The step of two walks the pairs and the bound leaves the last entry out: with five entries i
  // is 0 and 2, and entry 4 is checked after the loop.
  for (std::size_t i = 0; i + 1 < keys.size(); i += 2) {
    EXPECT_EQ(keys[i], KeyText("KeyDown", 'Z', 0)) << i;
    EXPECT_EQ(keys[i + 1], CharText(U'z')) << i;
  }
  EXPECT_EQ(keys.size() % 2, 1U);
  EXPECT_EQ(keys.back(), KeyText("KeyUp", 'Z', 0));
}

TEST_F(InputTest, AKeyThatTheProgramTakesTypesNothing) {
  backend().SetFocus(a->handle);
  a->takesKeys = true;
  journal_.clear();
  Tap(plat::VK_TAB);
  Tap('Q');
  ASSERT_TRUE(WaitFor("a." + KeyText("KeyUp", 'Q', 0))) << ::testing::PrintToString(journal_);
  // Tab and Q would both type a character; when the sink takes the key down, no character entry
  // may come between down and up.
  EXPECT_THAT(KeyEntries("a"), ElementsAre(KeyText("KeyDown", plat::VK_TAB, 0), KeyText("KeyUp", plat::VK_TAB, 0),
                                           KeyText("KeyDown", 'Q', 0), KeyText("KeyUp", 'Q', 0)));
}

TEST_F(InputTest, AKeyGoesWhereTheFocusIsWhenTheProgramTakesIt) {
  backend().SetFocus(a->handle);
  a->takesKeys = true;
  // The focus moves while the key is still down, so its release belongs to b. As a took the key,
  // neither window gets the character `m`.
  a->onKeyDown = [this] { backend().SetFocus(b->handle); };
  journal_.clear();
  driver().PressKey(backend(), 'M', true);
  driver().PressKey(backend(), 'M', false);
  ASSERT_TRUE(WaitFor("b." + KeyText("KeyUp", 'M', 0))) << ::testing::PrintToString(journal_);
  EXPECT_THAT(KeyEntries("a"), ElementsAre(KeyText("KeyDown", 'M', 0)));
  EXPECT_THAT(KeyEntries("b"), ElementsAre(KeyText("KeyUp", 'M', 0)));
}

TEST_F(InputTest, ACharacterThatNoKeyHasArrivesWholeAndAlone) {
  backend().SetFocus(a->handle);
  // The first character is one UTF-16 unit and the second a surrogate pair, so a backend that
  // hands on single units would report the second in two pieces.
  for (const char32_t character : {U'\u00E9', U'\U0001F600'}) {
    journal_.clear();
    driver().TypeCharacter(backend(), character);
    ASSERT_TRUE(WaitFor("a." + CharText(character))) << ::testing::PrintToString(journal_);
    // The extra time lets a stray second entry arrive before the exact comparison.
    RunFor(Milliseconds(100));
    EXPECT_THAT(KeyEntries("a"), ElementsAre(CharText(character)));
  }
}

}  // namespace
}  // namespace contract
