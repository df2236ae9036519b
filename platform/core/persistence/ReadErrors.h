// The faults that reading a description raises inside its own code, before they are given
// their place in the text and turned into the EReadError that callers see.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "LineNumber.h"

namespace plat::persistence {

// A value or setting that cannot be applied; the caller knows the line, entry and setting.
class SettingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Malformed text at a known line.
class SyntaxError : public std::runtime_error {
 public:
  SyntaxError(LineNumber line, const std::string& message) : std::runtime_error(message), line_(line) {}
  [[nodiscard]] LineNumber Line() const { return line_; }

 private:
  LineNumber line_;
};

// "TFORM1 line 12: GL1.Colr: unknown property"; the entry and the setting may be empty.
std::string ReadErrorMessage(std::string_view source, LineNumber line, std::string_view entry, std::string_view setting,
                             std::string_view message);

}  // namespace plat::persistence
