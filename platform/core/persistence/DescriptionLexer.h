// Splits description text into tokens: names (dotted or not), numbers, strings and marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "LineNumber.h"

namespace plat::persistence {

struct Token {
  enum class Kind : unsigned char {
    Name,
    Integer,
    Float,
    String,
    Equals,
    Colon,
    Comma,
    OpenBracket,
    CloseBracket,
    End
  };
  Kind kind = Kind::End;
  // Name: the name; Float: the literal; String: the decoded characters; marks: the mark.
  std::string text{};
  std::int64_t integer = 0;
  LineNumber line = 1;
};

class DescriptionLexer {
 public:
  explicit DescriptionLexer(std::string_view text) : text_(text) {}

  // The next token; Kind::End at the end of the text. Raises SyntaxError.
  Token Next();

 private:
  [[nodiscard]] bool AtEnd() const { return pos_ >= text_.size(); }
  [[nodiscard]] char Peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  void SkipSpace();
  Token Name();
  Token Number();
  Token HexInteger(bool negative);
  Token String();
  // Appends the character of a #n code to `text`, as UTF-8.
  void CharacterCode(std::string& text);
  [[noreturn]] void Fail(std::string_view message) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  LineNumber line_ = 1;
};

}  // namespace plat::persistence
