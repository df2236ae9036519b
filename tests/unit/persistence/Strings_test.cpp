// Strings in descriptions are UTF-8: what quoted text and #n codes read as, and how the
// writer puts every character down in ASCII so that its text comes back byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "platform/Description.h"

namespace persistence_test {
namespace {

std::string ReadCaption(std::string_view value) {
  TTestForm form(nullptr);
  plat::ReadDescription(form, "object Form1: TTestForm\n  Caption = " + std::string(value) + "\nend\n", "TEST");
  return form.Caption();
}

std::string WrittenCaption(std::string_view caption) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  form.SetCaption(caption);
  const std::string text = plat::WriteDescription(form);
  const std::string prefix = "object Form1: TTestForm\n  Caption = ";
  EXPECT_EQ(text.substr(0, prefix.size()), prefix);
  return text.substr(prefix.size(), text.find('\n', prefix.size()) - prefix.size());
}

struct StringCase {
  const char* what;
  const char* description;  // as written in a description
  std::string_view value;   // the UTF-8 string it stands for
};

void PrintTo(const StringCase& c, std::ostream* out) { *out << c.what; }

class StringValueTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringValueTest, ReadsAsItsUtf8) { EXPECT_EQ(ReadCaption(GetParam().description), GetParam().value); }

// The writer's own form: its cases read back and write again byte for byte.
const StringCase kWriterForms[] = {
    {"Ascii", "'It''s'", "It's"},
    {"ControlCharacters", "'one'#13#10'two'#0", std::string_view("one\r\ntwo\0", 9)},
    {"Latin1Letter", "'Caf'#233", "Caf\xC3\xA9"},
    {"FirstCodeAbove255", "#256", "\xC4\x80"},
    {"Delete", "#127", "\x7F"},
    {"LastBeforeTheSurrogates", "#55295", "\xED\x9F\xBF"},
    {"FirstAfterTheSurrogates", "#57344", "\xEE\x80\x80"},
    {"BeyondTheBasicPlane", "'smile '#128512", "smile \xF0\x9F\x98\x80"},
    {"LastCodePoint", "#1114111", "\xF4\x8F\xBF\xBF"},
};
INSTANTIATE_TEST_SUITE_P(WriterForm, StringValueTest, ::testing::ValuesIn(kWriterForms),
                         [](const auto& info) { return info.param.what; });

TEST(StringWriterTest, WritesEachStringInItsForm) {
  for (const StringCase& c : kWriterForms) EXPECT_EQ(WrittenCaption(c.value), c.description) << c.what;
}

// Other spellings of the same strings, which the writer puts down in its own form.
const StringCase kOtherSpellings[] = {
    {"RawUtf8", "'Caf\xC3\xA9'", "Caf\xC3\xA9"},
    {"RawBeyondTheBasicPlane", "'\xF0\x9F\x98\x80'", "\xF0\x9F\x98\x80"},
    {"LeadingZeros", "#000233", "\xC3\xA9"},
    {"CodeForAnAsciiLetter", "'Caf'#101", "Cafe"},
};
INSTANTIATE_TEST_SUITE_P(OtherSpelling, StringValueTest, ::testing::ValuesIn(kOtherSpellings),
                         [](const auto& info) { return info.param.what; });

TEST(StringWriterTest, RawUtf8AndItsCodesReadAsTheSameString) {
  EXPECT_EQ(ReadCaption("'Caf\xC3\xA9'"), ReadCaption("'Caf'#233"));
  EXPECT_EQ(WrittenCaption(ReadCaption("'Caf\xC3\xA9'")), "'Caf'#233");
}

TEST(StringWriterTest, IllFormedUtf8IsWrittenAsReplacementCharacters) {
  EXPECT_EQ(WrittenCaption("Caf\xE9"), "'Caf'#65533");
  EXPECT_EQ(WrittenCaption(std::string("a\xF0\x9F") + "b\x80\x80"), "'a'#65533'b'#65533#65533");
  EXPECT_EQ(WrittenCaption("\xED\xA0\x80!"), "#65533'!'");  // an encoded surrogate
}

}  // namespace
}  // namespace persistence_test
