// The shared call log of the testing backend and the recording OpenGL.
#include "platform/testing/CallLog.h"

#include <array>
#include <charconv>

namespace plat::testing {

CallLog& CallLog::Instance() {
  static CallLog log;
  return log;
}

void CallLog::Add(std::string entry) {
  if (recording_) entries_.push_back(std::move(entry));
}

std::vector<std::string> CallLog::Matching(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& e : entries_) {
    if (e.starts_with(prefix)) out.push_back(e);
  }
  return out;
}

std::string FormatFloat(float value) {
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return std::string(buf.data(), end);
}

std::string FormatDouble(double value) {
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return std::string(buf.data(), end);
}

std::string FormatCall(std::string_view name, std::initializer_list<std::string_view> args) {
  std::string out(name);
  out += '(';
  bool first = true;
  for (auto a : args) {
    if (!first) out += ", ";
    out += a;
    first = false;
  }
  out += ')';
  return out;
}

}  // namespace plat::testing
