// A label's text as code points: well-formed UTF-8 of every length, and each kind of ill-formed
// sequence as one U+FFFD, with the text around it kept.
#include "TextUtf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ogl::text {
namespace {

TEST(TextUtf8, DecodesWellFormedTextAndReplacesEachIllFormedSequence) {
  const struct {
    std::string_view name;
    std::string_view text;
    std::u32string expected;
  } cases[] = {
      {"empty", "", U""},
      {"ASCII", "Hi 1", U"Hi 1"},
      {"two bytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"three bytes", "\xE2\x82\xAC\xE4\xB8\xAD", U"\u20AC\u4E2D"},
      {"four bytes", "a\xF0\x9F\x98\x80z", U"a\U0001F600z"},
      {"last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"stray continuation", "a\x80z", U"a\uFFFDz"},
      {"lead cut short by the end", "a\xE2\x82", U"a\uFFFD"},
      {"lead cut short by ASCII", "\xE2\x82z", U"\uFFFDz"},
      {"overlong slash", "a\xC0\xAFz", U"a\uFFFDz"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
      {"invalid byte", "\xFF", U"\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePoints(c.text), c.expected) << c.name;
}

}  // namespace
}  // namespace ogl::text
