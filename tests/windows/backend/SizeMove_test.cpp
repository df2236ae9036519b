// The system's modal move and size loop: while it runs, a size change is painted before the
// change returns, and a timer of the window keeps painting what is pending even when the
// loop hands out nothing but timer messages, as it does while the mouse floods it.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

#include "ContractFixture.h"
// After the platform headers: <windows.h> makes the style names macros (with the same values).
#include <windows.h>

namespace win32check {
namespace {

using contract::ContractTest;
using contract::Milliseconds;
using contract::RecordingWindow;

::HWND Win(plat::HWND handle) { return reinterpret_cast<::HWND>(handle); }

class SizeMoveTest : public ContractTest {
 protected:
  SizeMoveTest() : form_(TopLevel("form", 100, 80, 300, 200)), view_(Child("view", form_.handle, 8, 8, 120, 90)) {}

  void SetUp() override {
    backend().ShowNativeWindow(form_.handle, true);
    ASSERT_TRUE(RunUntil([&] { return Painted("view") > 0 && Painted("form") > 0; }));
    RunFor(Milliseconds(100));
    journal_.clear();
  }

  int Painted(const std::string& name) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), name + ".Paint"));
  }

  // Dispatches the form's timer messages only, for `milliseconds`.
  void DispatchTimersOnly(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
      MSG message{};
      while (PeekMessageA(&message, Win(form_.handle), WM_TIMER, WM_TIMER, PM_REMOVE) != FALSE) {
        DispatchMessageA(&message);
      }
      Sleep(5);
    }
  }

  RecordingWindow& form_;
  RecordingWindow& view_;
};

TEST_F(SizeMoveTest, InsideTheLoopASizeChangeIsPaintedBeforeItReturns) {
  SetWindowPos(Win(form_.handle), nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Painted("form"), 0) << "outside the loop the paint waits for the queue";
  RunFor(Milliseconds(100));
  journal_.clear();
  SendMessageA(Win(form_.handle), WM_ENTERSIZEMOVE, 0, 0);
  SetWindowPos(Win(form_.handle), nullptr, 0, 0, 340, 240, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Painted("form"), 1) << ::testing::PrintToString(journal_);
  SendMessageA(Win(form_.handle), WM_EXITSIZEMOVE, 0, 0);
}

TEST_F(SizeMoveTest, ATimerInsideTheLoopPaintsWhatIsPending) {
  backend().InvalidateRect(view_.handle, nullptr, false);
  DispatchTimersOnly(100);
  EXPECT_EQ(Painted("view"), 0) << "outside the loop no timer of the window paints";
  SendMessageA(Win(form_.handle), WM_ENTERSIZEMOVE, 0, 0);
  DispatchTimersOnly(200);
  EXPECT_EQ(Painted("view"), 1) << ::testing::PrintToString(journal_);
  SendMessageA(Win(form_.handle), WM_EXITSIZEMOVE, 0, 0);
  backend().InvalidateRect(view_.handle, nullptr, false);
  DispatchTimersOnly(100);
  EXPECT_EQ(Painted("view"), 1) << "the timer goes with the loop";
}

}  // namespace
}  // namespace win32check
