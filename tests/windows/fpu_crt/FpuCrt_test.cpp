// The control word through the C run-time on x64: the exception masks and the rounding reach
// the SSE state that the arithmetic uses; the x87-only fields are not loaded and read as 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/Fpu.h"

namespace {

class FpuCrtTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::Set8087CW(saved_); }

 private:
  std::uint16_t saved_ = plat::Get8087CW();
};

TEST_F(FpuCrtTest, StartUpWordMasksEveryExceptionAndLeavesTheX87FieldsOut) {
  plat::Set8087CW(0x133F);
  EXPECT_EQ(plat::Get8087CW(), 0x003FU);
  volatile float zero = 0.0F;
  volatile float one = 1.0F;
  EXPECT_TRUE(std::isinf(one / zero));
}

TEST_F(FpuCrtTest, AnUnmaskedExceptionReadsBackUnmasked) {
  plat::Set8087CW(0x003B);  // division by zero unmasked
  EXPECT_EQ(plat::Get8087CW(), 0x003BU);
}

struct Rounding {
  std::uint16_t word;
  float third;          // 1 / 3
  float negativeThird;  // -1 / 3
};

class FpuCrtRoundingTest : public FpuCrtTest, public ::testing::WithParamInterface<Rounding> {};

// 1/3 lies between 0.333333313 and 0.333333343 (nearer the second).
TEST_P(FpuCrtRoundingTest, RoundingFieldRulesFloatArithmetic) {
  const Rounding rounding = GetParam();
  plat::Set8087CW(rounding.word);
  EXPECT_EQ(plat::Get8087CW(), rounding.word);
  volatile float one = 1.0F;
  volatile float three = 3.0F;
  EXPECT_EQ(one / three, rounding.third);
  EXPECT_EQ(-one / three, rounding.negativeThird);
}

INSTANTIATE_TEST_SUITE_P(Fields, FpuCrtRoundingTest,
                         ::testing::Values(Rounding{0x003F, 0.333333343F, -0.333333343F},    // nearest
                                           Rounding{0x043F, 0.333333313F, -0.333333343F},    // down
                                           Rounding{0x083F, 0.333333343F, -0.333333313F},    // up
                                           Rounding{0x0C3F, 0.333333313F, -0.333333313F}));  // toward zero

}  // namespace
