// Reading a description in the writer's form and writing it again gives the same bytes,
// and every float comes back with the same bits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Fixtures.h"
#include "platform/Description.h"

namespace persistence_test {
namespace {

// Text goes through the reader into a short-lived form and from there through the writer back to
// text, and the tests compare the two ends. One starts from a full description in the writer's own
// layout, one from floats set in code, and one covers NaN, which needs a different comparison. A
// loss in either the reader or the writer shows up as a difference, since nothing else touches the
// data in between.
std::string ReadAndWrite(std::string_view text) {
  TTestForm form(nullptr);
  plat::ReadDescription(form, text, "TEST");
  return plat::WriteDescription(form);
}

TEST(RoundTripTest, WriterFormComesBackByteForByte) {
  // The text must be exactly what the writer produces. Non-zero singles therefore appear twice,
  // such as Inner.X = 0.1, but zeros once, such as Weight = -0.0. The two Partner lines refer to
  // each other, one forward and one backward, and Count and Level sit at limits of their ranges,
  // 2147483647 and -128.
  constexpr std::string_view kText =
      "object Form1: TTestForm\n"
      "  Caption = 'It''s a ''test'''#9'tab, caf'#233' '#256#128512\n"
      "  OnStart = Pong\n"
      "  object Gadget1: TGadget\n"
      "    Tag = -7\n"
      "    Count = 2147483647\n"
      "    Level = -128\n"
      "    Scale = 3.4028235e+38\n"
      "    Active = True\n"
      "    Shape = shSphere\n"
      "    Shade = clWindowText\n"
      "    Title = #13#10'x'#0\n"
      "    Marks = [mkSecond]\n"
      "    Inner.X = 0.1\n"
      "    Inner.Y = 1e-45\n"
      "    Inner.Tint.Color = $00FF8000\n"
      "    Inner.X = 0.1\n"
      "    Inner.Y = 1e-45\n"
      "    Partner = Gadget2\n"
      "    OnPing = Ping\n"
      "    Left = 392\n"
      "    Top = -4\n"
      "    Scale = 3.4028235e+38\n"
      "    Weight = -0.0\n"
      "    object Gadget2: TGadget\n"
      "      Level = 0\n"
      "      Inner.X = 0.0\n"
      "      Inner.Y = 0.0\n"
      "      Partner = Gadget1\n"
      "      Scale = 0.0\n"
      "      Weight = NAN\n"
      "    end\n"
      "  end\n"
      "  object Widget1: TWidget\n"
      "    Size = -INF\n"
      "  end\n"
      "end\n";
  EXPECT_EQ(ReadAndWrite(kText), kText);
}

TEST(RoundTripTest, SinglesReadBackWithTheSameBits) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // The list covers the edges of the format: the smallest denormal with both signs, the largest
  // finite value, negative zero, the smallest normal value and both infinities. The literal
  // 16777217.0F is itself rounded to 16777216 when compiled.
  const float kValues[] = {0.1F,        1e-45F,          -1e-45F, 3.4028235e38F, -0.0F,     1.0F / 3.0F,
                           16777217.0F, 1.17549435e-38F, 55.0F,   kInfinity,     -kInfinity};
  for (const float value : kValues) {
    TTestForm form(nullptr);
    form.SetName("Form1");
    auto* gadget = new TGadget(&form);
    gadget->SetName("Gadget1");
    gadget->SetScale(value);
    gadget->Inner()->SetX(value);
    gadget->SetWeightDirectly(value);
    const std::string text = plat::WriteDescription(form);

    TTestForm copy(nullptr);
    plat::ReadDescription(copy, text, "TEST");
    // The field is filled by the reader through the name Gadget1, and the checks below dereference
    // it.
    ASSERT_NE(copy.Gadget1, nullptr);
    SCOPED_TRACE(text);
    // Bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(copy.Gadget1->Scale()), std::bit_cast<std::uint32_t>(value));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(copy.Gadget1->Inner()->X()), std::bit_cast<std::uint32_t>(value));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(copy.Gadget1->Weight()), std::bit_cast<std::uint32_t>(value));
    // A second writing must match the first, so the copy holds the same state as far as the writer
    // can express it.
    EXPECT_EQ(plat::WriteDescription(copy), text);
  }
}

// NaN is unequal to itself, so isnan replaces the comparison, and the payload bits are left open.
// The two spellings cover both cases of letters, one through the property and one through the
// extra value.
TEST(RoundTripTest, NanStaysNan) {
  TTestForm form(nullptr);
  plat::ReadDescription(form,
                        "object Form1: TTestForm\n"
                        "  object Gadget1: TGadget\n"
                        "    Scale = NAN\n"
                        "    Weight = nan\n"
                        "  end\n"
                        "end\n",
                        "TEST");
  EXPECT_TRUE(std::isnan(form.Gadget1->Scale()));
  EXPECT_TRUE(std::isnan(form.Gadget1->Weight()));
}

}  // namespace
}  // namespace persistence_test
