// A window description as parsed, before anything is applied: entries with their settings
// in stored order, each remembering its line for error messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LineNumber.h"

namespace plat::persistence {

struct Value {
  enum class Kind : unsigned char { Integer, Float, String, Identifier, Set };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  // Float: the literal as written, converted only once the wanted type is known.
  // String: the decoded characters. Identifier: the name.
  std::string text{};
  std::vector<std::string> elements{};  // Set
};

struct Setting {
  std::string name{};  // a property name or a dotted path, as in "Fog.Color.Color"
  Value value{};
  LineNumber line = 0;
};

struct Entry {
  std::string name{};
  std::string className{};
  LineNumber line = 0;
  std::vector<Setting> settings{};
  std::vector<Entry> children{};
};

}  // namespace plat::persistence
