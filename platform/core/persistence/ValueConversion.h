// Turns a parsed value into what a property of a given kind takes. Every mismatch raises
// SettingError; the caller adds the line, the entry and the setting.
#pragma once

#include <cstdint>
#include <string_view>

#include "DescriptionTree.h"
#include "platform/ClassInfo.h"

namespace plat::persistence {

// Rounded once, straight from the decimal text to the nearest single (below half the
// smallest denormal, zero with the literal's sign); integers, and INF, -INF and NAN in any
// case, are accepted too. A literal beyond the largest single raises SettingError.
float ToSingle(const Value& value);
// An integer within [min, max].
std::int64_t ToInteger(const Value& value, std::int64_t min, std::int64_t max);
// The ordinal that setOrdinal takes, for Integer, Boolean, Enumeration, Color and Set.
std::int64_t ToOrdinal(const Value& value, const PropertyInfo& property);
std::string_view ToString(const Value& value);
std::string_view ToIdentifier(const Value& value);

}  // namespace plat::persistence
