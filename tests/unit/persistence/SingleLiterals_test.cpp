// The literals that a Single setting takes, each read to the single nearest to it: infinities
// in any case, integers in either base up to the smallest, and floats too small for any
// denormal, which round to zero.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "Fixtures.h"
#include "platform/Description.h"

namespace persistence_test {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kSmallestDenormal = std::numeric_limits<float>::denorm_min();

struct LiteralCase {
  const char* literal;
  float single;
};

void PrintTo(const LiteralCase& c, std::ostream* out) { *out << c.literal; }

class SingleLiteralTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(SingleLiteralTest, ReadsAsTheNearestSingle) {
  TTestForm form(nullptr);
  plat::ReadDescription(form,
                        "object Form1: TTestForm\n  object Gadget1: TGadget\n    Scale = " +
                            std::string(GetParam().literal) + "\n  end\nend\n",
                        "TEST");
  EXPECT_EQ(std::bit_cast<std::uint32_t>(form.Gadget1->Scale()), std::bit_cast<std::uint32_t>(GetParam().single))
      << form.Gadget1->Scale();
}

const LiteralCase kLiterals[] = {
    {"INF", kInfinity},
    {"inf", kInfinity},
    {"Inf", kInfinity},
    {"-INF", -kInfinity},
    {"-inf", -kInfinity},
    {"-Inf", -kInfinity},
    {"1e-45", kSmallestDenormal},
    {"8e-46", kSmallestDenormal},  // above half the smallest denormal
    {"7e-46", 0.0F},               // below it
    {"1e-46", 0.0F},
    {"-1e-46", -0.0F},
    {"0.00000000000000000000000000000000000000000000001", 0.0F},
    {"1e-400", 0.0F},
    {"-$8000000000000000", -9223372036854775808.0F},
    {"-9223372036854775808", -9223372036854775808.0F},
    {"$7FFFFFFFFFFFFFFF", 9223372036854775807.0F},
};

INSTANTIATE_TEST_SUITE_P(Literals, SingleLiteralTest, ::testing::ValuesIn(kLiterals));

}  // namespace
}  // namespace persistence_test
