// Reading values: type checks, ranges and the one rounding of a float to a single.
#include "ValueConversion.h"

#include <charconv>
#include <limits>
#include <string>

#include "ColorNames.h"
#include "ReadErrors.h"

namespace plat::persistence {
namespace {

std::int64_t IdentifierOrdinal(std::string_view identifier, const EnumType& type) {
  for (std::size_t i = 0; i < type.identifiers.size(); ++i) {
    if (SameName(type.identifiers[i], identifier)) return static_cast<std::int64_t>(i);
  }
  throw SettingError("unknown identifier '" + std::string(identifier) + "' for " + std::string(type.name));
}

std::int64_t SetBits(const Value& value, const EnumType& elements) {
  if (value.kind != Value::Kind::Set) throw SettingError("set expected");
  std::uint64_t bits = 0;
  for (const std::string& element : value.elements) {
    bits |= std::uint64_t{1} << IdentifierOrdinal(element, elements);
  }
  return static_cast<std::int64_t>(bits);
}

std::int64_t ColorValue(const Value& value, const PropertyInfo& property) {
  if (value.kind != Value::Kind::Identifier) return ToInteger(value, property.minValue, property.maxValue);
  if (const auto color = ColorByName(value.text)) return *color;
  throw SettingError("unknown colour '" + value.text + "'");
}

}  // namespace

float ToSingle(const Value& value) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  switch (value.kind) {
    case Value::Kind::Integer:
      return static_cast<float>(value.integer);
    case Value::Kind::Identifier:
      if (SameName(value.text, "INF")) return kInfinity;
      if (SameName(value.text, "NAN")) return std::numeric_limits<float>::quiet_NaN();
      break;
    case Value::Kind::Float: {
      if (value.text == "-INF") return -kInfinity;
      float result = 0;
      const char* end = value.text.data() + value.text.size();
      const auto parsed = std::from_chars(value.text.data(), end, result);
      if (parsed.ec == std::errc::result_out_of_range)
        throw SettingError(value.text + " is out of the range of a single");
      if (parsed.ec != std::errc() || parsed.ptr != end) throw SettingError("bad float " + value.text);
      return result;
    }
    default:
      break;
  }
  throw SettingError("float expected");
}

std::int64_t ToInteger(const Value& value, std::int64_t min, std::int64_t max) {
  if (value.kind != Value::Kind::Integer) throw SettingError("integer expected");
  if (value.integer < min || value.integer > max) {
    throw SettingError(std::to_string(value.integer) + " is out of the range " + std::to_string(min) + ".." +
                       std::to_string(max));
  }
  return value.integer;
}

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

std::string_view ToString(const Value& value) {
  if (value.kind != Value::Kind::String) throw SettingError("string expected");
  return value.text;
}

std::string_view ToIdentifier(const Value& value) {
  if (value.kind != Value::Kind::Identifier) throw SettingError("identifier expected");
  return value.text;
}

}  // namespace plat::persistence
