// Writing descriptions: the exact layout, which values are left out, and the floats' text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Fixtures.h"
#include "platform/Description.h"

namespace persistence_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Forms are built in code, written with WriteDescription and compared with the expected text,
// either whole or by counting single lines. The fixture supplies a root named Form1, and gadgets
// are added with that form as owner. Ownership decides whether a component is written at all,
// while its parent decides where it is nested. The texts also pin down which values are left out
// and which are written twice.
class WriterTest : public ::testing::Test {
 protected:
  WriterTest() { form.SetName("Form1"); }

  // No parent is set here; the writer then puts the gadget directly below the root that owns it.
  TGadget& AddGadget(std::string_view name) {
    auto* gadget = new TGadget(&form);
    gadget->SetName(name);
    return *gadget;
  }

  TTestForm form{nullptr};
};

// This counts substrings, not whole lines, so a more deeply indented line would match as well.
// Callers end the pattern with a newline so that 2.5 does not match the start of a longer number.
int Occurrences(const std::string& text, const std::string& line) {
  int count = 0;
  for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

TEST_F(WriterTest, WritesEveryKindInDeclarationOrderThenExtraValuesThenNestedEntries) {
  form.SetCaption("It's");
  form.SetOnStart(plat::TNotifyEvent::Bind<&TTestForm::Pong>(&form));
  TGadget& first = AddGadget("Gadget1");
  TGadget& second = AddGadget("Gadget2");
  auto* widget = new TWidget(&form);
  widget->SetName("Widget1");
  widget->SetSize(30);
  // The new parent moves Gadget2 inside the entry of Gadget1, although it was created as a
  // component of the form like the others.
  second.SetParentComponent(&first);
  first.SetTag(7);
  first.SetCount(3);
  first.SetLevel(-5);
  first.SetScale(2.5F);
  first.SetActive(true);
  first.SetShape(shCone);
  // This value has no colour name, so it is written as eight hexadecimal digits, while clRed
  // further down keeps its name.
  first.SetShade(static_cast<plat::TColor>(0x333333));
  first.SetTitle("a'b\r\nc");
  // Each enumerator is the number of its bit in the set, and the writer lists the names of the
  // bits that are set.
  first.SetMarks(1U << mkFirst | 1U << mkThird);
  first.Inner()->SetX(0.1F);
  first.Inner()->Tint()->SetColor(plat::clRed);
  first.SetPartner(&second);
  first.SetOnPing(plat::TNotifyEvent::Bind<&TTestForm::Ping>(&form));
  first.SetWeightDirectly(1e-45F);
  // Top is 0 and gets no line in the expected text, while Left = 392 does.
  first.SetDesignPosition(392, 0);

  // Gadget2 shows what an untouched gadget writes: Level and the singles appear even at zero,
  // while Tag, Count and the empty Title do not. In Gadget1, Inner.X = 0.1 comes twice but Inner.Y
  // = 0.0 once.
  EXPECT_EQ(plat::WriteDescription(form),
            "object Form1: TTestForm\n"
            "  Caption = 'It''s'\n"
            "  OnStart = Pong\n"
            "  object Gadget1: TGadget\n"
            "    Tag = 7\n"
            "    Count = 3\n"
            "    Level = -5\n"
            "    Scale = 2.5\n"
            "    Active = True\n"
            "    Shape = shCone\n"
            "    Shade = $00333333\n"
            "    Title = 'a''b'#13#10'c'\n"
            "    Marks = [mkFirst, mkThird]\n"
            "    Inner.X = 0.1\n"
            "    Inner.Tint.Color = clRed\n"
            "    Inner.X = 0.1\n"
            "    Inner.Y = 0.0\n"
            "    Partner = Gadget2\n"
            "    OnPing = Ping\n"
            "    Left = 392\n"
            "    Scale = 2.5\n"
            "    Weight = 1e-45\n"
            "    object Gadget2: TGadget\n"
            "      Level = 0\n"
            "      Inner.X = 0.0\n"
            "      Inner.Y = 0.0\n"
            "      Scale = 0.0\n"
            "      Weight = 0.0\n"
            "    end\n"
            "  end\n"
            "  object Widget1: TWidget\n"
            "    Size = 30.0\n"
            "  end\n"
            "end\n");
}

// The second line depends on the value being different from zero, not on its bits: -0.0 gets one
// line like 0.0, while -1e-45, the denormal closest to zero, gets two. Scale and Inner.Y must
// agree on this.
TEST_F(WriterTest, SingleIsWrittenOnceWhenZeroAndTwiceOtherwise) {
  const struct {
    const char* text;
    float value;
    int lines;
  } kCases[] = {{"0.0", 0.0F, 1}, {"-0.0", -0.0F, 1}, {"2.5", 2.5F, 2}, {"-1e-45", -1e-45F, 2}};
  for (const auto& c : kCases) {
    // A fresh form for each case keeps earlier gadgets out of the count.
    TTestForm owner(nullptr);
    auto* gadget = new TGadget(&owner);
    gadget->SetName("Gadget1");
    gadget->SetScale(c.value);
    gadget->Inner()->SetY(c.value);
    const std::string text = plat::WriteDescription(owner);
    SCOPED_TRACE(text);
    EXPECT_EQ(Occurrences(text, std::string("    Scale = ") + c.text + "\n"), c.lines);
    EXPECT_EQ(Occurrences(text, std::string("    Inner.Y = ") + c.text + "\n"), c.lines);
  }
}

// The digits are just enough for a float: 1/3 needs 0.33333334, not the longer text of a double. A
// whole number keeps a trailing .0, so it still reads as a float.
TEST_F(WriterTest, FloatsAreTheShortestTextThatReadsBackAsAFloat) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    const char* text;
  } kCases[] = {
      {30.0F, "30.0"},
      {0.1F, "0.1"},
      {1e-45F, "1e-45"},
      {3.4028235e38F, "3.4028235e+38"},
      {1.0F / 3.0F, "0.33333334"},
      {123456792.0F, "123456792.0"},
      {kInfinity, "INF"},
      {-kInfinity, "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), "NAN"},
  };
  TGadget& gadget = AddGadget("Gadget1");
  for (const auto& c : kCases) {
    gadget.SetScale(c.value);
    // The values are all non-zero, so two lines are expected; NaN counts as non-zero here too.
    EXPECT_EQ(Occurrences(plat::WriteDescription(form), std::string("    Scale = ") + c.text + "\n"), 2) << c.text;
  }
}

// The handler has a name the writer could find, but it is bound to a different form. A description
// stores the name alone, and reading binds it to the root, so writing it would silently change the
// target.
TEST_F(WriterTest, EventBoundToNoHandlerOfTheRootIsLeftOut) {
  TTestForm other(nullptr);
  TGadget& gadget = AddGadget("Gadget1");
  gadget.SetOnPing(plat::TNotifyEvent::Bind<&TTestForm::Ping>(&other));
  EXPECT_THAT(plat::WriteDescription(form), Not(HasSubstr("OnPing")));
}

// Being a child is not enough: the stranger has the form as parent but another owner, so the
// result is the bare root entry.
TEST_F(WriterTest, ComponentsOwnedElsewhereAreNotWritten) {
  TTestForm other(nullptr);
  auto* stranger = new TGadget(&other);
  stranger->SetName("Stranger");
  stranger->SetParentComponent(&form);
  EXPECT_EQ(plat::WriteDescription(form), "object Form1: TTestForm\nend\n");
}

}  // namespace
}  // namespace persistence_test
