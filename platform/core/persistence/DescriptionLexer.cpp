// The description tokenizer. Every malformed token is a SyntaxError at its line; nothing
// here recurses or reads past the end of the text.
#include "DescriptionLexer.h"

#include <utf8.h>

#include <charconv>
#include <iterator>
#include <limits>

#include "ReadErrors.h"
#include "platform/ClassInfo.h"

namespace plat::persistence {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c); }

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;
constexpr std::string_view kCodeOutOfRange =
    "character code out of range: #n takes a Unicode code point, 0 to 1114111 without the surrogates 55296 to 57343";

bool IsSurrogate(std::uint32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Appends rather than writing "#" + std::to_string(u): GCC 12 at -O2 sees the insert at the
// front of the temporary as an overlapping memcpy and warns (-Wrestrict, GCC bug 105651).
std::string Describe(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) {
    std::string quoted(3, '\'');
    quoted[1] = c;
    return quoted;
  }
  std::string code(1, '#');
  code += std::to_string(u);
  return code;
}

}  // namespace

Token DescriptionLexer::Next() {
  SkipSpace();
  if (AtEnd()) return Token{.kind = Token::Kind::End, .line = line_};
  const char c = Peek();
  if (IsLetter(c)) return Name();
  if (IsDigit(c) || c == '-' || c == '$') return Number();
  if (c == '\'' || c == '#') return String();
  Token mark{.text = std::string(1, c), .line = line_};
  switch (c) {
    case '=':
      mark.kind = Token::Kind::Equals;
      break;
    case ':':
      mark.kind = Token::Kind::Colon;
      break;
    case ',':
      mark.kind = Token::Kind::Comma;
      break;
    case '[':
      mark.kind = Token::Kind::OpenBracket;
      break;
    case ']':
      mark.kind = Token::Kind::CloseBracket;
      break;
    default:
      Fail("unexpected " + Describe(c));
  }
  ++pos_;
  return mark;
}

void DescriptionLexer::SkipSpace() {
  while (!AtEnd()) {
    const char c = Peek();
    if (c == '\n') {
      ++line_;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      return;
    }
    ++pos_;
  }
}

Token DescriptionLexer::Name() {
  const std::size_t start = pos_;
  while (IsNameChar(Peek())) {
    ++pos_;
    if (Peek() == '.') {
      if (!IsLetter(Peek(1))) Fail("bad name '" + std::string(text_.substr(start, pos_ + 1 - start)) + "'");
      ++pos_;
    }
  }
  return Token{.kind = Token::Kind::Name, .text = std::string(text_.substr(start, pos_ - start)), .line = line_};
}

// -?digits, -?digits.digits, either with an exponent, -?$hex, or -INF in any case.
Token DescriptionLexer::Number() {
  const std::size_t start = pos_;
  const bool negative = Peek() == '-';
  if (negative) ++pos_;
  if (Peek() == '$') return HexInteger(negative);
  if (negative && SameName(text_.substr(pos_, 3), "INF") && !IsNameChar(Peek(3))) {
    pos_ += 3;
    return Token{.kind = Token::Kind::Float, .text = "-INF", .line = line_};
  }
  if (!IsDigit(Peek())) Fail("bad number");
  while (IsDigit(Peek())) ++pos_;
  bool isFloat = false;
  if (Peek() == '.') {
    isFloat = true;
    ++pos_;
    if (!IsDigit(Peek())) Fail("bad number");
    while (IsDigit(Peek())) ++pos_;
  }
  if (Peek() == 'e' || Peek() == 'E') {
    isFloat = true;
    ++pos_;
    if (Peek() == '+' || Peek() == '-') ++pos_;
    if (!IsDigit(Peek())) Fail("bad number");
    while (IsDigit(Peek())) ++pos_;
  }
  if (IsNameChar(Peek()) || Peek() == '.') Fail("bad number");
  const std::string_view literal = text_.substr(start, pos_ - start);
  if (isFloat) return Token{.kind = Token::Kind::Float, .text = std::string(literal), .line = line_};
  Token token{.kind = Token::Kind::Integer, .text = std::string(literal), .line = line_};
  const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), token.integer);
  if (result.ec != std::errc()) Fail("integer overflow");
  return token;
}

// The same range as the decimal form: -$8000000000000000 to $7FFFFFFFFFFFFFFF.
Token DescriptionLexer::HexInteger(bool negative) {
  const std::size_t start = pos_;
  ++pos_;  // the '$'
  if (HexDigit(Peek()) < 0) Fail("bad number");
  std::uint64_t magnitude = 0;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::uint64_t limit = negative ? kMax + 1 : kMax;
  for (int digit = HexDigit(Peek()); digit >= 0; digit = HexDigit(Peek())) {
    if (magnitude > (limit - static_cast<std::uint64_t>(digit)) / 16) Fail("integer overflow");
    magnitude = magnitude * 16 + static_cast<std::uint64_t>(digit);
    ++pos_;
  }
  if (IsNameChar(Peek()) || Peek() == '.') Fail("bad number");
  // Negated as unsigned, so that the magnitude of the smallest integer negates too.
  return Token{.kind = Token::Kind::Integer,
               .text = std::string(text_.substr(start, pos_ - start)),
               .integer = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude),
               .line = line_};
}

// Quoted runs ('' stands for a quote) and #n character codes, adjacent: 'a''b'#13#10'c'.
// The string is UTF-8: quoted runs as they stand, which must be well-formed, and each #n
// as the UTF-8 form of code point n.
Token DescriptionLexer::String() {
  Token token{.kind = Token::Kind::String, .line = line_};
  while (Peek() == '\'' || Peek() == '#') {
    if (Peek() == '#') {
      CharacterCode(token.text);
      continue;
    }
    ++pos_;
    while (true) {
      if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail("unterminated string");
      if (Peek() == '\'') {
        if (Peek(1) != '\'') break;
        ++pos_;
      }
      token.text += Peek();
      ++pos_;
    }
    ++pos_;  // the closing quote
  }
  // A sequence cannot run from one quoted piece into the next: a #n or a quote stands between.
  if (!utf8::is_valid(token.text.begin(), token.text.end())) Fail("ill-formed UTF-8 in a string");
  return token;
}

void DescriptionLexer::CharacterCode(std::string& text) {
  ++pos_;  // the '#'
  if (!IsDigit(Peek())) Fail("bad character code");
  std::uint32_t code = 0;
  while (IsDigit(Peek())) {
    code = code * 10 + static_cast<std::uint32_t>(Peek() - '0');
    if (code > kLastCodePoint) Fail(kCodeOutOfRange);
    ++pos_;
  }
  if (IsSurrogate(code)) Fail(kCodeOutOfRange);
  utf8::append(code, std::back_inserter(text));
}

void DescriptionLexer::Fail(std::string_view message) const { throw SyntaxError(line_, std::string(message)); }

}  // namespace plat::persistence
