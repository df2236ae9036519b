// The description grammar:
//   description := entry
//   entry       := "object" Name ":" Name  setting*  entry*  "end"
//   setting     := DottedName "=" value
//   value       := Integer | Float | String | Name | "[" [Name {"," Name}] "]"
// with one header, setting or "end" a line. A UTF-8 byte-order mark before the first line,
// as editors write one, is no part of the text.
#include "DescriptionParser.h"

#include <utility>

#include "DescriptionLexer.h"
#include "ReadErrors.h"
#include "platform/ClassInfo.h"
#include "platform/Exceptions.h"

namespace plat::persistence {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : lexer_(WithoutByteOrderMark(text)) {}

  Entry ParseRoot() {
    Advance();
    RefuseUnsupportedEntry();
    if (!IsKeyword("object")) Fail("'object' expected");
    Entry root = ParseEntry(1);
    if (token_.kind != Token::Kind::End) Fail("unexpected '" + token_.text + "' after the last end");
    return root;
  }

  // Where the parser stood when it failed, for the error message. A token on a later line
  // than the setting's, taken while looking past its value, is no part of that setting.
  [[nodiscard]] const std::string& EntryName() const { return entryName_; }
  [[nodiscard]] std::string_view SettingName(LineNumber errorLine) const {
    return errorLine == settingLine_ ? std::string_view(settingName_) : std::string_view();
  }

 private:
  Entry ParseEntry(int depth) {
    if (depth > kMaxNesting) Fail("nesting deeper than " + std::to_string(kMaxNesting) + " levels");
    Entry entry{.line = token_.line};
    Advance();  // "object"
    entry.name = TakeName("object name");
    std::string outer = std::exchange(entryName_, entry.name);
    Expect(Token::Kind::Colon, "':' expected after the object name");
    entry.className = TakeName("class name");
    EndOfLine();
    while (!IsKeyword("end")) {
      if (token_.kind == Token::Kind::End) throw SyntaxError(entry.line, "missing end");
      RefuseUnsupportedEntry();
      if (IsKeyword("object")) {
        entry.children.push_back(ParseEntry(depth + 1));
        continue;
      }
      if (!entry.children.empty()) Fail("setting after a nested object");
      entry.settings.push_back(ParseSetting());
    }
    Advance();  // "end"
    EndOfLine();
    entryName_ = std::move(outer);
    return entry;
  }

  Setting ParseSetting() {
    if (token_.kind != Token::Kind::Name) Fail("unexpected '" + token_.text + "'");
    Setting setting{.name = token_.text, .line = token_.line};
    settingName_ = setting.name;
    settingLine_ = setting.line;
    Advance();
    // The "=" and the start of the value must share the line of the name. The error takes that
    // line too, as token_ may already be further down.
    if (token_.kind != Token::Kind::Equals || token_.line != setting.line) {
      throw SyntaxError(setting.line, "missing '='");
    }
    Advance();
    if (token_.kind == Token::Kind::End || token_.line != setting.line)
      throw SyntaxError(setting.line, "missing value");
    setting.value = ParseValue();
    EndOfLine();
    return setting;
  }

  Value ParseValue() {
    Value value;
    switch (token_.kind) {
      case Token::Kind::Integer:
        value.kind = Value::Kind::Integer;
        value.integer = token_.integer;
        break;
      case Token::Kind::Float:
        value.kind = Value::Kind::Float;
        value.text = token_.text;
        break;
      case Token::Kind::String:
        value.kind = Value::Kind::String;
        value.text = token_.text;
        break;
      case Token::Kind::Name:
        value.kind = Value::Kind::Identifier;
        value.text = TakeName("value");
        // TakeName has already moved past the name, so this returns before the Advance below,
        // which would swallow the next token.
        return value;
      case Token::Kind::OpenBracket:
        value.kind = Value::Kind::Set;
        value.elements = ParseSetElements();
        return value;
      default:
        Fail("unexpected '" + token_.text + "'");
    }
    Advance();
    return value;
  }

  std::vector<std::string> ParseSetElements() {
    Advance();  // "["
    std::vector<std::string> elements;
    if (token_.kind == Token::Kind::CloseBracket) {
      Advance();
      return elements;
    }
    while (true) {
      if (token_.kind == Token::Kind::End) throw SyntaxError(settingLine_, "unterminated set");
      // A name must follow each comma, so "[a,]" fails here.
      elements.push_back(TakeName("set element"));
      if (token_.kind == Token::Kind::CloseBracket) break;
      Expect(Token::Kind::Comma, "',' or ']' expected");
    }
    Advance();
    return elements;
  }

  // A plain name: object and class names, identifiers and set elements have no dots.
  std::string TakeName(std::string_view what) {
    if (token_.kind != Token::Kind::Name || token_.text.find('.') != std::string::npos) {
      Fail(std::string(what) + " expected");
    }
    // Moving the text out leaves token_ unusable, so Advance must follow at once.
    std::string name = std::move(token_.text);
    Advance();
    return name;
  }

  void Expect(Token::Kind kind, std::string_view message) {
    if (token_.kind != kind) Fail(message);
    Advance();
  }

  void EndOfLine() {
    if (token_.kind != Token::Kind::End && token_.line == lastLine_) Fail("unexpected '" + token_.text + "'");
  }

  // Entries whose settings come from another description (an inline frame, an inherited
  // form): with no means to find that description, they are refused by name rather than
  // misread as a setting.
  void RefuseUnsupportedEntry() const {
    if (IsKeyword("inline") || IsKeyword("inherited")) {
      Fail("'" + token_.text + "' entries are not supported: only 'object' entries");
    }
  }

  // Keywords match in any case, so no setting can be called End or Object; a dotted name such as
  // "Object.Size" is one token and does not match.
  [[nodiscard]] bool IsKeyword(std::string_view keyword) const {
    return token_.kind == Token::Kind::Name && SameName(token_.text, keyword);
  }

  void Advance() {
    lastLine_ = token_.line;
    token_ = lexer_.Next();
  }

  [[noreturn]] void Fail(std::string_view message) const { throw SyntaxError(token_.line, std::string(message)); }

  DescriptionLexer lexer_;
  Token token_;
  LineNumber lastLine_ = 0;
  std::string entryName_;
  std::string settingName_;
  LineNumber settingLine_ = 0;
};

}  // namespace

Entry ParseDescription(std::string_view text, std::string_view sourceName) {
  // Declared outside the try block, so that the handler can still ask where it stopped.
  Parser parser(text);
  try {
    return parser.ParseRoot();
  } catch (const SyntaxError& error) {
    throw EReadError(
        ReadErrorMessage(sourceName, error.Line(), parser.EntryName(), parser.SettingName(error.Line()), error.what()));
  }
}

}  // namespace plat::persistence
