// Writing values as description text.
#include "ValueFormat.h"

#include <utf8.h>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "ColorNames.h"
#include "platform/Exceptions.h"
#include "platform/Utf8.h"

namespace plat::persistence {

// Turns singles, strings, colours, enumeration ordinals and sets into description text, each
// function working alone from its arguments. NaN and the infinities are handled here before
// to_chars, which would spell them differently.
std::string FormatSingle(float value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[32];
  const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
  std::string text(buffer, result.ptr);
  // A whole number such as 30 comes out as "30" and would read as an integer.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string FormatString(std::string_view value) {
  const std::string valid = ValidUtf8(value);
  std::string text;
  bool inQuotes = false;
  for (auto it = valid.begin(); it != valid.end();) {
    // This decoder does no checking and relies on ValidUtf8 having run first.
    const std::uint32_t c = utf8::unchecked::next(it);
    // A code outside printable ASCII closes the open quotes, and the next printable character
    // opens new ones: a, é, b gives 'a'#233'b'.
    if (c < 0x20 || c >= 0x7F) {
      if (inQuotes) text += '\'';
      inQuotes = false;
      text += '#' + std::to_string(c);
      continue;
    }
    if (!inQuotes) text += '\'';
    inQuotes = true;
    text += static_cast<char>(c);
    if (c == '\'') text += '\'';
  }
  if (inQuotes) text += '\'';
  return text.empty() ? "''" : text;
}

// A known name wins over the hex form.
std::string FormatColor(std::int64_t color) {
  if (const auto name = ColorName(color)) return std::string(*name);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "$%08llX", static_cast<unsigned long long>(color));
  return buffer;
}

std::string FormatIdentifier(std::int64_t ordinal, const EnumType& type) {
  if (ordinal < 0 || static_cast<std::size_t>(ordinal) >= type.identifiers.size()) {
    throw Exception(std::string(type.name) + " has no identifier for " + std::to_string(ordinal));
  }
  return std::string(type.identifiers[static_cast<std::size_t>(ordinal)]);
}

// Bits 5 give the identifiers at 0 and 2, and no bits give "[]". Bits beyond the identifier list
// are left out.
std::string FormatSet(std::int64_t bits, const EnumType& elements) {
  std::string text = "[";
  // Stopping at 64 keeps the shift within the width of the value.
  for (std::size_t i = 0; i < elements.identifiers.size() && i < 64; ++i) {
    if ((static_cast<std::uint64_t>(bits) >> i & 1U) == 0) continue;
    if (text.size() > 1) text += ", ";
    text += elements.identifiers[i];
  }
  return text + "]";
}

}  // namespace plat::persistence
