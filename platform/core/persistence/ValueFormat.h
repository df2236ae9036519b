// The text that the writer puts after "Name = " for each kind of value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ClassInfo.h"

namespace plat::persistence {

// The shortest decimal that reads back to the same single, always with a '.' or an
// exponent so that it reads as a float ("30.0", "0.1", "1e-45"); INF, -INF and NAN.
std::string FormatSingle(float value);
// ASCII only: printable ASCII in quotes with a quote doubled, every other character as #n
// with its code point: 'It''s'#13#10'done', 'Caf'#233. Ill-formed UTF-8 is written as #65533
// (U+FFFD), one for each ill-formed sequence.
std::string FormatString(std::string_view value);
// A colour name, or eight hex digits: $00333333.
std::string FormatColor(std::int64_t color);
// The identifier of an enumeration's ordinal; raises Exception for one it does not have.
std::string FormatIdentifier(std::int64_t ordinal, const EnumType& type);
// The identifiers of the set bits, in ordinal order: [fsBold, fsItalic].
std::string FormatSet(std::int64_t bits, const EnumType& elements);

}  // namespace plat::persistence
