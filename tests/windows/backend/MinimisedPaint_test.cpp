// A minimised form's views draw nothing while the program goes on invalidating them, and
// paint at once when the form is restored; the timer that invalidates them keeps ticking.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "ContractFixture.h"

namespace win32check {
namespace {

using contract::ContractTest;
using contract::Milliseconds;

// Invalidates a window on every tick, as an animation's timer does.
class Animation : public plat::TimerSink {
 public:
  Animation(plat::Backend& backend, plat::HWND window) : backend_(backend), window_(window) {}
  void Tick() override {
    ++ticks;
    backend_.InvalidateRect(window_, nullptr, false);
  }
  int ticks = 0;

 private:
  plat::Backend& backend_;
  plat::HWND window_;
};

class MinimisedPaintTest : public ContractTest {
 protected:
  int Painted(const std::string& name) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), name + ".Paint"));
  }
};

TEST_F(MinimisedPaintTest, AMinimisedFormsViewPaintsNothingAndPaintsAtOnceWhenRestored) {
  auto& form = TopLevel("form", 100, 80, 300, 200);
  const plat::HWND view = Child("view", form.handle, 8, 8, 120, 90).handle;
  backend().ShowNativeWindow(form.handle, true);
  ASSERT_TRUE(RunUntil([&] { return Painted("view") > 0; }));
  Animation animation(backend(), view);
  const plat::TimerId timer = backend().SetTimer(animation, 10);
  RunFor(Milliseconds(200));
  ASSERT_GT(Painted("view"), 3) << "the animation did not paint";
  backend().SetNativeWindowState(form.handle, plat::wsMinimized);
  RunFor(Milliseconds(100));  // the paints already asked for
  const int minimised = Painted("view");
  const int ticksBefore = animation.ticks;
  RunFor(Milliseconds(400));
  EXPECT_EQ(Painted("view"), minimised) << "a minimised form's view painted";
  EXPECT_GE(animation.ticks - ticksBefore, 10) << "the timer stopped while the form was minimised";
  backend().SetNativeWindowState(form.handle, plat::wsNormal);
  const auto restoring = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunUntil([&] { return Painted("view") > minimised; }, Milliseconds(1000)));
  EXPECT_LT(std::chrono::steady_clock::now() - restoring, std::chrono::milliseconds(100));
  backend().KillTimer(timer);
}

}  // namespace
}  // namespace win32check
