// Malformed and unknown input: always an EReadError that names the description, the line,
// the entry and the setting; never a crash, and nothing applied when the text is malformed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/Description.h"
#include "platform/Exceptions.h"

namespace persistence_test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The text of a one-gadget form with `settings` (each line indented by the caller).
std::string GadgetForm(std::string_view settings) {
  return "object Form1: TTestForm\n  object Gadget1: TGadget\n" + std::string(settings) + "  end\nend\n";
}

std::string DeeplyNested(int levels) {
  std::string text = "object Form1: TTestForm\n";
  for (int i = 1; i < levels; ++i) text += "object G" + std::to_string(i) + ": TGadget\n";
  for (int i = 0; i < levels; ++i) text += "end\n";
  return text;
}

// Each call reads into a new form, so no case sees another's objects. Only EReadError is caught: a
// different exception leaves the function and fails the test.
std::string ReadError(std::string_view text) {
  TTestForm form(nullptr);
  try {
    plat::ReadDescription(form, text, "TEST");
  } catch (const plat::EReadError& error) {
    return error.what();
  }
  // This text cannot start with "TEST line", so input that is wrongly accepted fails the first
  // expectation.
  return "no error";
}

struct MalformedCase {
  // It doubles as the test's name, so it must be unique and made of letters and digits.
  const char* what;
  std::string text;
  // Counted from 1. For something left open it is the line where that began: a missing end is
  // reported at its object's line, not at the end of the text.
  int line;
  // A part of the message, normally beginning with the path of entry and setting, as in
  // "Gadget1.Inner.Z: unknown property".
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the short name in its reports
// instead of the members or raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.what; }

class MalformedDescriptionTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDescriptionTest, GivesAReadErrorNamingTheLine) {
  const MalformedCase& c = GetParam();
  const std::string message = ReadError(c.text);
  EXPECT_THAT(message, StartsWith("TEST line " + std::to_string(c.line) + ": "));
  EXPECT_THAT(message, HasSubstr(c.message));
}

const MalformedCase kCases[] = {
    {"UnknownClass", "object Form1: TTestForm\n  object Gadget1: TNothing\n  end\nend\n", 2,
     "Gadget1: unknown class TNothing"},
    {"RootOfAnotherClass", "object Form1: TOther\nend\n", 1, "Form1: class TOther found where TTestForm"},
    {"UnknownProperty", GadgetForm("    Count = 1\n    Colr = clRed\n"), 4, "Gadget1.Colr: unknown property"},
    {"UnknownNestedProperty", GadgetForm("    Inner.Z = 1.0\n"), 3, "Gadget1.Inner.Z: unknown property"},
    {"PathThroughAPlainValue", GadgetForm("    Count.X = 1\n"), 3, "Gadget1.Count.X: Count is not an object"},
    {"ValueForAnObject", GadgetForm("    Inner = 1\n"), 3, "Gadget1.Inner: an object takes no value"},
    {"StringForAnInteger", GadgetForm("    Count = 'x'\n"), 3, "Gadget1.Count: integer expected"},
    {"FloatForAnInteger", GadgetForm("    Count = 1.5\n"), 3, "Gadget1.Count: integer expected"},
    {"FloatForAnIntegerExtraValue", GadgetForm("    Left = 1.5\n"), 3, "Gadget1.Left: integer expected"},
    {"StringForASingle", GadgetForm("    Weight = 'x'\n"), 3, "Gadget1.Weight: float expected"},
    {"IntegerForABoolean", GadgetForm("    Active = 1\n"), 3, "Gadget1.Active: identifier expected"},
    {"OutOfThePropertysRange", GadgetForm("    Level = 300\n"), 3, "Gadget1.Level: 300 is out of the range -128..127"},
    {"HugeInteger", GadgetForm("    Count = 99999999999999999999\n"), 3, "Gadget1.Count: integer overflow"},
    {"HugeHexInteger", GadgetForm("    Count = $1FFFFFFFFFFFFFFFF\n"), 3, "Gadget1.Count: integer overflow"},
    {"HexBelowTheSmallestInteger", GadgetForm("    Count = -$8000000000000001\n"), 3,
     "Gadget1.Count: integer overflow"},
    {"SmallestHexIntegerOutOfThePropertysRange", GadgetForm("    Count = -$8000000000000000\n"), 3,
     "Gadget1.Count: -9223372036854775808 is out of the range -2147483648..2147483647"},
    {"SmallestDecimalIntegerOutOfThePropertysRange", GadgetForm("    Count = -9223372036854775808\n"), 3,
     "Gadget1.Count: -9223372036854775808 is out of the range -2147483648..2147483647"},
    {"SingleOverflow", GadgetForm("    Scale = 1e39\n"), 3, "Gadget1.Scale: 1e39 is out of the range of a single"},
    {"SingleOverflowFarOut", GadgetForm("    Scale = -1e400\n"), 3, "Gadget1.Scale: -1e400 is out of the range"},
    {"SingleOverflowWithANegativeExponent", GadgetForm("    Scale = 10000000000000000000000000000000000000000e-1\n"), 3,
     "Gadget1.Scale: 10000000000000000000000000000000000000000e-1 is out of the range"},
    {"NegativeNan", GadgetForm("    Scale = -NAN\n"), 3, "Gadget1.Scale: bad number"},
    {"CodeBeyondUnicode", GadgetForm("    Title = 'a'#1114112\n"), 3, "Gadget1.Title: character code out of range"},
    {"CodeFarBeyondUnicode", GadgetForm("    Title = #99999999999999999999999\n"), 3,
     "Gadget1.Title: character code out of range"},
    {"CodeOfTheFirstSurrogate", GadgetForm("    Title = #55296\n"), 3, "Gadget1.Title: character code out of range"},
    {"CodeOfTheLastSurrogate", GadgetForm("    Title = #57343\n"), 3, "Gadget1.Title: character code out of range"},
    {"Latin1ByteInAString", GadgetForm("    Title = 'Caf\xE9'\n"), 3, "Gadget1.Title: ill-formed UTF-8 in a string"},
    {"OverlongUtf8", GadgetForm("    Title = '\xC0\xAF'\n"), 3, "Gadget1.Title: ill-formed UTF-8"},
    {"EncodedSurrogate", GadgetForm("    Title = '\xED\xA0\x80'\n"), 3, "Gadget1.Title: ill-formed UTF-8"},
    {"Utf8CutShortByACode", GadgetForm("    Title = '\xE2\x82'#172\n"), 3, "Gadget1.Title: ill-formed UTF-8"},
    {"UnknownEnumIdentifier", GadgetForm("    Shape = shCube2\n"), 3, "unknown identifier 'shCube2' for TShape"},
    {"UnknownSetElement", GadgetForm("    Marks = [mkFirst, mkFourth]\n"), 3, "unknown identifier 'mkFourth'"},
    {"UnknownColour", GadgetForm("    Shade = clPink\n"), 3, "Gadget1.Shade: unknown colour 'clPink'"},
    {"UnterminatedString", GadgetForm("    Title = 'abc\n"), 3, "Gadget1.Title: unterminated string"},
    {"UnterminatedSet", "object Form1: TTestForm\n  object Gadget1: TGadget\n    Marks = [mkFirst,\n", 3,
     "Gadget1.Marks: unterminated set"},
    {"MissingEquals", GadgetForm("    Count 3\n"), 3, "Gadget1.Count: missing '='"},
    {"MissingValue", GadgetForm("    Count =\n    Level = 1\n"), 3, "Gadget1.Count: missing value"},
    {"MissingEnd", "object Form1: TTestForm\n  object Gadget1: TGadget\n  end\n", 1, "Form1: missing end"},
    {"JunkAfterAValue", GadgetForm("    Count = 3 4\n"), 3, "Gadget1.Count: unexpected '4'"},
    {"JunkAfterTheLastEnd", "object Form1: TTestForm\nend\nfoo\n", 3, "unexpected 'foo' after the last end"},
    {"BadNumber", GadgetForm("    Count = 12abc\n"), 3, "Gadget1.Count: bad number"},
    {"StrayCharacter", GadgetForm("    Count = @\n"), 3, "Gadget1.Count: unexpected '@'"},
    {"EmptyText", "", 1, "'object' expected"},
    {"SettingAfterANestedObject",
     "object Form1: TTestForm\n  object Gadget1: TGadget\n  end\n  Caption = 'late'\nend\n", 4,
     "Form1: setting after a nested object"},
    {"DeepNesting", DeeplyNested(10000), 33, "nesting deeper than 32 levels"},
    {"DuplicateName",
     "object Form1: TTestForm\n  object Gadget1: TGadget\n  end\n  object gadget1: TGadget\n  end\nend\n", 4,
     "gadget1: "},
    {"FieldOfAnotherClass", "object Form1: TTestForm\n  object Wrong: TGadget\n  end\nend\n", 2,
     "Wrong: field Wrong is of class TTestForm, not TGadget"},
    {"ReferenceToAnotherClass",
     "object Form1: TTestForm\n  object Gadget1: TGadget\n    Partner = Widget1\n  end\n"
     "  object Widget1: TWidget\n  end\nend\n",
     3, "Gadget1.Partner: Widget1 is not a TGadget"},
    {"ReferenceToNoComponent", GadgetForm("    Partner = Gadgt1\n"), 3, "Gadget1.Partner: no component named Gadgt1"},
    {"ReferenceToTheRoot", GadgetForm("    Partner = Form1\n"), 3, "Gadget1.Partner: Form1 is not a TGadget"},
    {"ErrorAfterAByteOrderMark", "\xEF\xBB\xBF" + GadgetForm("    Colr = 1\n"), 3, "Gadget1.Colr: unknown property"},
    {"ByteOrderMarkInsideTheText", GadgetForm("\xEF\xBB\xBF    Count = 1\n"), 3, "Gadget1: unexpected #239"},
    {"InlineRoot", "inline Form1: TTestForm\nend\n", 1, "'inline' entries are not supported"},
    {"InlineChild", "object Form1: TTestForm\n  inline Gadget1: TGadget\n  end\nend\n", 2,
     "Form1: 'inline' entries are not supported"},
    {"InheritedChild", "object Form1: TTestForm\n  inherited Gadget1: TGadget\n  end\nend\n", 2,
     "Form1: 'inherited' entries are not supported"},
    {"UnknownHandler", GadgetForm("    OnPing = Nobody\n"), 3, "Gadget1.OnPing: unknown handler Nobody"},
    {"HandlerOfAnotherSignature", GadgetForm("    OnPing = Moved\n"), 3,
     "Gadget1.OnPing: handler Moved does not fit the event"},
};

// The generator replaces GoogleTest's default numbering, so a failure names its case. Inserting a
// row then leaves the names of the others as they were.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedDescriptionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.what; });

class PartlyReadDescriptionTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process and still holds what earlier tests applied. The form
  // member is built before this body runs, so the log is empty when the test starts.
  PartlyReadDescriptionTest() { SetterLog().clear(); }
  TTestForm form{nullptr};
};

TEST_F(PartlyReadDescriptionTest, SyntaxErrorAppliesNothing) {
  // The Count line is well formed and comes before the open string. A reader that applied settings
  // as it parsed would already have logged "Gadget1.Count=1".
  EXPECT_THROW(plat::ReadDescription(form, GadgetForm("    Count = 1\n    Title = 'open\n"), "TEST"), plat::EReadError);
  EXPECT_THAT(SetterLog(), IsEmpty());
  EXPECT_THAT(form.Components(), IsEmpty());
  // Even the root's name, given on the first line of the text, must not be taken over.
  EXPECT_EQ(form.Name(), "");
}

TEST_F(PartlyReadDescriptionTest, ObjectsCreatedBeforeAnErrorStayOwnedByTheRoot) {
  // The text is well formed, so it gets past parsing. The unknown property comes to light only
  // while the settings of Gadget2 are applied, when both gadgets already exist.
  EXPECT_THROW(plat::ReadDescription(form,
                                     "object Form1: TTestForm\n"
                                     "  object Gadget1: TGadget\n"
                                     "  end\n"
                                     "  object Gadget2: TGadget\n"
                                     "    Colr = 1\n"
                                     "  end\n"
                                     "end\n",
                                     "TEST"),
               plat::EReadError);
  // A fatal assertion, because the next lines index the list. The failed read is not rolled back:
  // the form keeps both gadgets.
  ASSERT_EQ(form.Components().size(), 2U);
  // The field of the form was filled before the error, so it points to the same gadget that the
  // form owns.
  EXPECT_EQ(form.Components()[0], form.Gadget1);
  EXPECT_EQ(form.Components()[1]->Name(), "Gadget2");
}

}  // namespace
}  // namespace persistence_test
