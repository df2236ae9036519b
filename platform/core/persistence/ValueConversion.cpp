// Reading values: type checks, ranges and the one rounding of a float to a single.
#include "ValueConversion.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "ColorNames.h"
#include "ReadErrors.h"

namespace plat::persistence {
namespace {

// Checks a parsed value's kind against what a property wants, then converts it or throws
// SettingError. ToOrdinal picks the conversion from the property's kind and leads to the
// enumeration, set, colour and integer helpers, while ToSingle handles floats by way of
// RoundedSingle. No state is kept between calls. This lookup gives an identifier's position in the
// type's list, ignoring case, and that position is the ordinal.
std::int64_t IdentifierOrdinal(std::string_view identifier, const EnumType& type) {
  for (std::size_t i = 0; i < type.identifiers.size(); ++i) {
    if (SameName(type.identifiers[i], identifier)) return static_cast<std::int64_t>(i);
  }
  throw SettingError("unknown identifier '" + std::string(identifier) + "' for " + std::string(type.name));
}

// Each element sets the bit at its ordinal: elements with ordinals 0 and 2 give 1 | 4 = 5. A
// repeated element changes nothing, and an empty set gives 0.
std::int64_t SetBits(const Value& value, const EnumType& elements) {
  if (value.kind != Value::Kind::Set) throw SettingError("set expected");
  std::uint64_t bits = 0;
  for (const std::string& element : value.elements) {
    bits |= std::uint64_t{1} << IdentifierOrdinal(element, elements);
  }
  return static_cast<std::int64_t>(bits);
}

// A colour comes either as a name or as a number; whatever is not an identifier goes to ToInteger,
// which rejects kinds other than Integer and applies the property's range.
std::int64_t ColorValue(const Value& value, const PropertyInfo& property) {
  if (value.kind != Value::Kind::Identifier) return ToInteger(value, property.minValue, property.maxValue);
  if (const auto color = ColorByName(value.text)) return *color;
  throw SettingError("unknown colour '" + value.text + "'");
}

// The decimal place of a float literal's leading nonzero digit, its exponent counted in: 0
// for 1.5, -1 for 0.25, -46 for 1e-46. Zero for a literal without one; exponents past any
// single's range are cut short, since only the sign of the place matters here.
long long LeadingPlace(std::string_view literal) {
  if (literal.starts_with('-')) literal.remove_prefix(1);
  const std::size_t mark = literal.find_first_of("eE");
  const std::string_view digits = literal.substr(0, mark);
  long long exponent = 0;
  if (mark != std::string_view::npos) {
    std::string_view text = literal.substr(mark + 1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // Capping at every digit keeps the product small, so an exponent of any length cannot
    // overflow.
    for (const char c : text) exponent = std::min(exponent * 10 + (c - '0'), 100'000LL);
    if (negative) exponent = -exponent;
  }
  // Without a point, the digits end where the point would be: "1000" has its point at 4.
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t first = digits.find_first_not_of("0.");
  if (first == std::string_view::npos) return 0;
  // A digit before the point counts the digits between them, one after it counts down from -1.
  // "1000e-50" gives 4 - 0 - 1 = 3, then 3 - 50 = -47; "0.001e5" gives -(4 - 1) = -3, then 2.
  const auto place = first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
  return place + exponent;
}

// Rounded to the nearest single, as from_chars rounds. Beyond the largest single there is
// no nearest one; below half the smallest denormal it is zero, with the literal's sign.
float RoundedSingle(const std::string& literal) {
  float result = 0;
  const char* end = literal.data() + literal.size();
  const auto parsed = std::from_chars(literal.data(), end, result);
  // from_chars reports too large and too small with the same code and leaves the result unset, so
  // the leading place tells them apart: 1e39 has place 39 and throws, 1e-46 has place -46 and
  // becomes zero.
  if (parsed.ec == std::errc::result_out_of_range && parsed.ptr == end) {
    if (LeadingPlace(literal) >= 0) throw SettingError(literal + " is out of the range of a single");
    return literal.starts_with('-') ? -0.0F : 0.0F;
  }
  // Text left over after the number is an error too, so a literal is never accepted in part.
  if (parsed.ec != std::errc() || parsed.ptr != end) throw SettingError("bad float " + literal);
  return result;
}

}  // namespace

// An Integer value is converted directly, since it carries no literal text to parse. Identifiers
// other than INF and NAN fall out of the switch to the same error as strings and sets.
float ToSingle(const Value& value) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  switch (value.kind) {
    case Value::Kind::Integer:
      return static_cast<float>(value.integer);
    case Value::Kind::Identifier:
      if (SameName(value.text, "INF")) return kInfinity;
      if (SameName(value.text, "NAN")) return std::numeric_limits<float>::quiet_NaN();
      break;
    case Value::Kind::Float:
      // Minus infinity is a Float value rather than an identifier, so it is matched before the
      // text is parsed as a decimal.
      if (value.text == "-INF") return -kInfinity;
      return RoundedSingle(value.text);
    default:
      break;
  }
  throw SettingError("float expected");
}

// Both bounds are inclusive.
std::int64_t ToInteger(const Value& value, std::int64_t min, std::int64_t max) {
  if (value.kind != Value::Kind::Integer) throw SettingError("integer expected");
  if (value.integer < min || value.integer > max) {
    throw SettingError(std::to_string(value.integer) + " is out of the range " + std::to_string(min) + ".." +
                       std::to_string(max));
  }
  return value.integer;
}

// Boolean shares the enumeration path, so it takes an identifier from its enumType and not 0 or 1.
// Kinds without an ordinal, such as String or Single, throw.
std::int64_t ToOrdinal(const Value& value, const PropertyInfo& property) {
  switch (property.kind) {
    case PropertyKind::Integer:
      return ToInteger(value, property.minValue, property.maxValue);
    case PropertyKind::Boolean:
    case PropertyKind::Enumeration:
      return IdentifierOrdinal(ToIdentifier(value), *property.enumType);
    case PropertyKind::Color:
      return ColorValue(value, property);
    case PropertyKind::Set:
      return SetBits(value, *property.enumType);
    default:
      throw SettingError("not an ordinal property");
  }
}

// The view refers to the value's own text, so the value must outlive it; the same goes for
// ToIdentifier.
std::string_view ToString(const Value& value) {
  if (value.kind != Value::Kind::String) throw SettingError("string expected");
  return value.text;
}

std::string_view ToIdentifier(const Value& value) {
  if (value.kind != Value::Kind::Identifier) throw SettingError("identifier expected");
  return value.text;
}

}  // namespace plat::persistence
