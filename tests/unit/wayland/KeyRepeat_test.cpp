// Key repeat on the compositor's clock: the delay, the rate, the key that stops it, times
// that wrap around, and the compositor's clock matched to the loop's.
#include <gmock/gmock.h>

#include <vector>

#include "WaylandKeyRepeat.h"

namespace plat::wayland {
namespace {

using ::testing::ElementsAre;

// Every repeat due by `time`, by the time each was due.
std::vector<std::uint32_t> DueBy(KeyRepeat& repeat, std::uint32_t time) {
  std::vector<std::uint32_t> due;
  for (std::optional<std::uint32_t> next = repeat.NextDue(); next && repeat.TakeDue(time); next = repeat.NextDue()) {
    due.push_back(*next);
  }
  return due;
}

TEST(KeyRepeatTest, AHeldKeyRepeatsAfterTheDelayAtTheRate) {
  KeyRepeat repeat;
  repeat.SetRate(25, 400);
  repeat.Pressed(30, 1000);
  EXPECT_EQ(repeat.NextDue(), 1400U);
  EXPECT_FALSE(repeat.TakeDue(1399));
  EXPECT_THAT(DueBy(repeat, 1500), ElementsAre(1400U, 1440U, 1480U));
  EXPECT_EQ(repeat.NextDue(), 1520U);
}

TEST(KeyRepeatTest, OnlyTheLastKeyPressedRepeatsUntilItIsReleased) {
  KeyRepeat repeat;
  repeat.SetRate(10, 100);
  repeat.Pressed(30, 0);
  repeat.Pressed(31, 50);
  EXPECT_EQ(repeat.TakeDue(150), 31U);
  repeat.Released(30);
  EXPECT_TRUE(repeat.NextDue()) << "another key's release stops nothing";
  repeat.Released(31);
  EXPECT_FALSE(repeat.NextDue());
  EXPECT_FALSE(repeat.TakeDue(10000));
}

TEST(KeyRepeatTest, ARateOfZeroRepeatsNothingAndStopsARepeat) {
  KeyRepeat repeat;
  repeat.SetRate(25, 400);
  repeat.Pressed(30, 0);
  repeat.SetRate(0, 400);
  EXPECT_FALSE(repeat.NextDue());
  repeat.Pressed(30, 0);
  EXPECT_FALSE(repeat.TakeDue(5000));
}

TEST(KeyRepeatTest, TimesThatWrapAroundKeepRepeating) {
  KeyRepeat repeat;
  repeat.SetRate(25, 400);
  repeat.Pressed(30, 0xFFFFFF00U);
  EXPECT_FALSE(repeat.TakeDue(0xFFFFFFF0U));
  EXPECT_THAT(DueBy(repeat, 0x00000100U), ElementsAre(0x00000090U, 0x000000B8U, 0x000000E0U));
}

TEST(ClockMatchTest, TheEventReadSoonestGivesTheDifferenceOfTheClocks) {
  ClockMatch clock;
  EXPECT_FALSE(clock.Known());
  clock.Saw(1000, 50'000);  // read 0 ms after it was sent, or later
  EXPECT_TRUE(clock.Known());
  EXPECT_EQ(clock.TheirsAt(50'000), 1000U);
  clock.Saw(1100, 50'130);  // read 30 ms late: tells nothing new
  EXPECT_EQ(clock.TheirsAt(50'000), 1000U);
  clock.Saw(1200, 50'190);  // read sooner than the first: the first was 10 ms late
  EXPECT_EQ(clock.TheirsAt(50'000), 1010U);
  EXPECT_EQ(clock.OursAt(1410, 50'190), 50'400);
}

TEST(ClockMatchTest, TheMatchHoldsAcrossTheCompositorsWrapAround) {
  ClockMatch clock;
  clock.Saw(0xFFFFFFF0U, 7'000);
  EXPECT_EQ(clock.TheirsAt(7'020), 0x00000004U);
  EXPECT_EQ(clock.OursAt(0x00000004U, 7'000), 7'020);
}

}  // namespace
}  // namespace plat::wayland
