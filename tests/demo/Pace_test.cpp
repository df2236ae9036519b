// The pace of the animation over three seconds: the 10 ms timer drives about a hundred
// frames a second, and the swaps come one after another.
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "RunningDemo.h"

namespace demotest {
namespace {

constexpr std::int64_t kSpan = 3'000'000'000;  // nanoseconds

using DemoPace = RunningDemo;

TEST_F(DemoPace, SwapsAboutAHundredTimesASecond) {
  std::vector<Swap> swaps;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while ((swaps = Demo().Swaps()).size() < 2 || swaps.back().nanoseconds - swaps.front().nanoseconds < kSpan) {
    ASSERT_TRUE(Demo().process().Running()) << Demo().Output();
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << swaps.size() << " swaps so far";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  for (std::size_t i = 1; i < swaps.size(); ++i) {
    EXPECT_EQ(swaps[i].number, swaps[i - 1].number + 1);
    EXPECT_GT(swaps[i].nanoseconds, swaps[i - 1].nanoseconds) << "between swaps " << i << " and " << i + 1;
  }
  const double seconds = static_cast<double>(swaps.back().nanoseconds - swaps.front().nanoseconds) / 1e9;
  const double rate = static_cast<double>(swaps.size() - 1) / seconds;
  std::printf("%zu swaps in %.3f s: %.1f swaps a second\n", swaps.size(), seconds, rate);
  RecordProperty("swaps_per_second", std::to_string(rate));
  EXPECT_GE(rate, 80.0);
  EXPECT_LE(rate, 105.0);
}

}  // namespace
}  // namespace demotest
