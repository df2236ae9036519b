// Making text well-formed UTF-8 before it goes to a window system: what becomes U+FFFD.
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
  const char* what;
  std::string text;
  std::string valid;
};

// GoogleTest finds this overload through the argument's type, so a failure shows the case's name
// instead of its raw bytes.
void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.what; }

class ValidUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(ValidUtf8Test, ReplacesEachIllFormedSequence) { EXPECT_EQ(plat::ValidUtf8(GetParam().text), GetParam().valid); }

// Must stay above kCases, whose rows concatenate it: objects in one file are initialised in order
// of definition.
const std::string kReplacement = "\xEF\xBF\xBD";

// A sequence cut short or invalid as a whole becomes one U+FFFD, so F4 90 80 80 gives one for four
// bytes; stray continuation bytes count singly, so 80 80 gives two.
const Utf8Case kCases[] = {
    {"WellFormedStaysAsItIs", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
    {"NulIsACharacter", std::string("a\0b", 3), std::string("a\0b", 3)},
    {"Latin1Byte", "Caf\xE9!", "Caf" + kReplacement + "!"},
    {"EachStrayContinuationByte", "\x80\x80", kReplacement + kReplacement},
    {"SequenceCutShortInside", "\xE2\x82x", kReplacement + "x"},
    {"SequenceCutShortAtTheEnd", "x\xF0\x9F\x98", "x" + kReplacement},
    {"Overlong", "\xC0\xAF", kReplacement},
    {"EncodedSurrogate", "\xED\xA0\x80", kReplacement},
    {"BeyondTheLastCodePoint", "\xF4\x90\x80\x80", kReplacement},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValidUtf8Test, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.what; });

}  // namespace
