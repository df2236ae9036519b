// The start-up floating-point state: all exceptions masked, so faults give IEEE results.
#include "platform/Fpu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FpuTest, ControlWordMasksEveryExceptionAndDivisionByZeroGivesInfinity) {
  const std::uint16_t saved = plat::Get8087CW();
  plat::Set8087CW(0x133F);
  // Bit 6 is reserved and always reads back as set.
  EXPECT_EQ(plat::Get8087CW() & ~0x40U, 0x133FU);
  volatile float zero = 0.0F;
  volatile float one = 1.0F;
  const float quotient = one / zero;
  EXPECT_TRUE(std::isinf(quotient));
  volatile long double big = 1e4000L;
  EXPECT_TRUE(std::isinf(static_cast<double>(big * big)));
  plat::Set8087CW(saved);
}

}  // namespace
