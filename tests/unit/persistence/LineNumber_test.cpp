// Line numbers count the lines of any text that a string can hold, newlines only or not,
// without overflowing: the tokens, the parsed tree and the errors all carry one.
#include <gtest/gtest.h>

#include <limits>
#include <string_view>

#include "DescriptionLexer.h"
#include "DescriptionTree.h"
#include "ReadErrors.h"

namespace {

using plat::persistence::Entry;
using plat::persistence::Setting;
using plat::persistence::SyntaxError;
using plat::persistence::Token;

template <class Line>
bool CountsEveryLineOfTheLongestText() {
  // One line more than the text has characters, at most.
  return std::numeric_limits<Line>::max() - 1 >= std::string_view().max_size();
}

TEST(LineNumberTest, EveryLineOfTheLongestTextCanBeCounted) {
  EXPECT_TRUE(CountsEveryLineOfTheLongestText<decltype(Token{}.line)>());
  EXPECT_TRUE(CountsEveryLineOfTheLongestText<decltype(Entry{}.line)>());
  EXPECT_TRUE(CountsEveryLineOfTheLongestText<decltype(Setting{}.line)>());
  EXPECT_TRUE(CountsEveryLineOfTheLongestText<decltype(SyntaxError(1, "").Line())>());
}

}  // namespace
