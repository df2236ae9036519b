// The controller's glide on the testing backend's clock: the rest of the way falls to 1/e
// in Damping seconds at any tick rate, the same input ends in the same place at 50 and at
// 100 ticks a second, and once the camera has arrived nothing ticks and nothing redraws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "CameraControllerFixture.h"
#include "platform/VirtualKeys.h"

namespace ogl::testing {
namespace {

float LargestDifference(const CameraState& a, const CameraState& b) {
  float largest = 0.0F;
  for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

int Ticks() {
  return static_cast<int>(std::count_if(plat::testing::CallLog::Instance().Entries().begin(),
                                        plat::testing::CallLog::Instance().Entries().end(),
                                        [](const std::string& e) { return e.starts_with("Tick("); }));
}

class Damping : public CameraControllerTest {
 protected:
  // Runs the message loop until the clock has reached `time`.
  void RunUntil(std::uint64_t time) {
    backend().At(time, [this] { backend().PostQuitMessage(0); });
    while (backend().ProcessNextMessage()) {
    }
  }

  // Schedules `action` at `offset` ms after `start`.
  void At(std::uint64_t start, std::uint64_t offset, std::function<void()> action) {
    backend().At(start + offset, std::move(action));
  }

  struct Glide {
    CameraState afterLastInput{};
    bool movingAfterLastInput = false;
    CameraState end{};
    int ticks = 0;
  };

  // A rotating drag far past the pole above, a pan and three wheel notches to the cursor,
  // each given while the camera is still on its way, at times off every tick grid.
  Glide RunGlide(int interval) {
    controller->Reset();
    controller->SetZoomToCursor(true);
    controller->SetDamping(0.15F);
    controller->SetDampingInterval(interval);
    ClearLog();
    const std::uint64_t start = backend().Now();
    At(start, 3, [this] { controller->MouseDown(plat::mbLeft, 0, 100, 100); });
    for (int k = 1; k <= 12; ++k) {
      At(start, 3 + 7 * k, [this, k] { controller->MouseMove(plat::ssLeft, 100 + 6 * k, 100 + 25 * k); });
    }
    At(start, 94, [this] { controller->MouseUp(plat::mbLeft, 0, 172, 400); });
    At(start, 101, [this] { controller->MouseDown(plat::mbRight, 0, 50, 50); });
    At(start, 115, [this] { controller->MouseMove(plat::ssRight, 90, 70); });
    At(start, 129, [this] { controller->MouseUp(plat::mbRight, 0, 120, 40); });
    for (int k = 0; k < 3; ++k) {
      At(start, 143 + 7 * k, [this] { controller->MouseWheel(0, 120, {220, 60}); });
    }
    Glide glide;
    At(start, 158, [&glide, this] {
      glide.afterLastInput = StateOf();
      glide.movingAfterLastInput = controller->Moving();
    });
    RunUntil(start + 5000);
    glide.end = StateOf();
    glide.ticks = Ticks();
    return glide;
  }
};

TEST_F(Damping, TheSameInputEndsInTheSameStateAt50And100TicksASecond) {
  const CameraState before = StateOf();
  const Glide at50 = RunGlide(20);
  const Glide at100 = RunGlide(10);
  EXPECT_LE(LargestDifference(at50.end, at100.end), 1e-4F);
  // It went somewhere, gliding, at two different rates, and the pitch met its limit.
  EXPECT_GT(LargestDifference(before, at50.end), 0.5F);
  EXPECT_TRUE(at50.movingAfterLastInput);
  EXPECT_GT(LargestDifference(at50.afterLastInput, at50.end), 1e-2F);
  EXPECT_GT(at100.ticks, at50.ticks * 3 / 2);
  EXPECT_EQ(at50.end[3], 90.0F);
  EXPECT_FALSE(controller->Moving());
  EXPECT_EQ(backend().LiveTimers(), 0);
}

TEST_F(Damping, TheRestOfTheWayFallsTo1OverEInDampingSecondsAtAnyTickRate) {
  for (const int interval : {5, 10, 20, 25}) {
    SCOPED_TRACE(::testing::Message() << "interval " << interval << " ms");
    controller->Reset();
    controller->SetDamping(0.1F);
    controller->SetDampingInterval(interval);
    const float yaw = camera->Rotation()->Y();
    unsigned short key = plat::VK_RIGHT;
    controller->KeyDown(key, 0);
    EXPECT_EQ(camera->Rotation()->Y(), yaw);  // nothing moves before the first tick
    const std::uint64_t start = backend().Now();
    float remaining = 0.0F;
    // Just after the tick at 100 ms and before the next one.
    At(start, 101, [&] { remaining = yaw + 5.0F - camera->Rotation()->Y(); });
    RunUntil(start + 2000);
    EXPECT_NEAR(remaining, 5.0 * std::exp(-1.0), 1e-4);
    EXPECT_FLOAT_EQ(camera->Rotation()->Y(), yaw + 5.0F);
  }
}

TEST_F(Damping, OnceArrivedNothingTicksAndNothingRedraws) {
  controller->SetDamping(0.05F);
  Drag(plat::mbLeft, 0, {100, 100}, {150, 120});
  EXPECT_TRUE(controller->Moving());
  RunUntil(backend().Now() + 1000);
  EXPECT_FALSE(controller->Moving());
  ClearLog();
  RunUntil(backend().Now() + 5000);
  EXPECT_EQ(Ticks(), 0);
  EXPECT_EQ(Redraws(), 0);
  EXPECT_EQ(backend().LiveTimers(), 0);
}

TEST_F(Damping, WithoutDampingTheCameraMovesAtOnceAndNoTimerRuns) {
  ClearLog();
  Drag(plat::mbLeft, 0, {100, 100}, {150, 120});
  EXPECT_FALSE(controller->Moving());
  EXPECT_EQ(backend().LiveTimers(), 0);
  EXPECT_GT(Redraws(), 0);
}

TEST_F(Damping, SwitchingDampingOffMidwayArrivesAtOnce) {
  controller->SetDamping(1.0F);
  unsigned short key = plat::VK_RIGHT;
  const float yaw = camera->Rotation()->Y();
  controller->KeyDown(key, 0);
  controller->SetDamping(0.0F);
  EXPECT_FALSE(controller->Moving());
  EXPECT_FLOAT_EQ(camera->Rotation()->Y(), yaw + 5.0F);
  EXPECT_EQ(backend().LiveTimers(), 0);
}

}  // namespace
}  // namespace ogl::testing
