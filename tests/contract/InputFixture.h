// The input cases' fixture: a shown form with two views side by side, and a wait for what
// the user's input makes the sinks write.
#pragma once

#include <algorithm>
#include <string>

#include "ContractFixture.h"

namespace contract {

class InputTest : public ContractTest {
 protected:
  void SetUp() override {
    if (NeedsUserInput() && !driver().MakesUserInput()) {
      GTEST_SKIP() << "no user's input reaches " << driver().Name();
    }
    form = &TopLevel("form", 100, 80, 300, 200);
    a = &Child("a", form->handle, 8, 8, 120, 90, plat::CS_OWNDC);
    b = &Child("b", form->handle, 150, 8, 120, 90, plat::CS_OWNDC);
    ShowAndWaitForPaints(*form, {a, b});
  }

  // Runs the loop until the journal holds `entry`.
  bool WaitFor(const std::string& entry) {
    return RunUntil([&] { return std::find(journal_.begin(), journal_.end(), entry) != journal_.end(); });
  }
  // Moves the pointer and runs the loop until the window has heard the move.
  void PointTo(RecordingWindow& window, int x, int y) {
    driver().MovePointer(backend(), window.handle, x, y);
    ASSERT_TRUE(WaitFor(window.Name() + "." + MoveText(0, x, y))) << ::testing::PrintToString(journal_);
  }
  void Click(plat::TMouseButton button = plat::mbLeft) {
    driver().PressButton(backend(), button, true);
    driver().PressButton(backend(), button, false);
  }
  void Tap(unsigned short key) {
    driver().PressKey(backend(), key, true);
    driver().PressKey(backend(), key, false);
  }

  // The cases of the focus and the capture ask the backend only.
  [[nodiscard]] virtual bool NeedsUserInput() const { return true; }

  RecordingWindow* form = nullptr;
  RecordingWindow* a = nullptr;
  RecordingWindow* b = nullptr;
};

// The cases that the program's own calls make, without the user's input.
class ProgramInputTest : public InputTest {
 protected:
  [[nodiscard]] bool NeedsUserInput() const override { return false; }
};

}  // namespace contract
