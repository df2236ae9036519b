// RGB: the colour of three bytes, laid out 0x00BBGGRR as the named colours are.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "platform/Types.h"

namespace {

// Checks the byte order of plat::RGB twice: here while compiling, which also proves that it can be
// used in constants, and below at run time for each row of a parameter table.
static_assert(plat::RGB(0x12, 0x34, 0x56) == 0x563412, "usable in constant expressions");

struct RgbCase {
  std::uint8_t red, green, blue;
  std::uint32_t want;
};

// Names the case in test names: "rgb_1_128_254".
void PrintTo(const RgbCase& c, std::ostream* out) {
  *out << "rgb_" << int{c.red} << '_' << int{c.green} << '_' << int{c.blue};
}

class RgbTest : public ::testing::TestWithParam<RgbCase> {};

TEST_P(RgbTest, PutsRedLowestAndBlueHighestWithTheTopByteZero) {
  const RgbCase& c = GetParam();
  EXPECT_EQ(static_cast<std::uint32_t>(plat::RGB(c.red, c.green, c.blue)), c.want);
}

// Black, white and silver have three equal bytes and cannot reveal a swap. The last row can: 0x01,
// 0x80 and 0xFE must give 0xFE8001.
INSTANTIATE_TEST_SUITE_P(Colors, RgbTest,
                         ::testing::Values(RgbCase{0, 0, 0, plat::clBlack}, RgbCase{255, 0, 0, plat::clRed},
                                           RgbCase{0, 128, 0, plat::clGreen}, RgbCase{0, 0, 255, plat::clBlue},
                                           RgbCase{255, 255, 255, plat::clWhite},
                                           RgbCase{0xC0, 0xC0, 0xC0, plat::clSilver},
                                           RgbCase{0x01, 0x80, 0xFE, 0xFE8001}));

}  // namespace
