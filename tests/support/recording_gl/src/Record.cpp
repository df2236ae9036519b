// Formats the arguments of recorded calls: enums by name, masks as names joined by '|',
// floats and doubles as the shortest text that reads back to the same value.
#include "Record.h"

#include <array>
#include <charconv>

#include "GLNames.h"

namespace plat::testing::recording {

namespace {

// Every argument but the first is preceded by ", ".
void Separate(std::string& out) {
  if (out.back() != '(') out += ", ";
}

void AppendUnsigned(std::string& out, unsigned value, int base) {
  std::array<char, 16> buf{};
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, base);
  out.append(buf.data(), end);
}

}  // namespace

void AppendArg(std::string& out, Enum arg) {
  Separate(out);
  const std::string_view name = EnumName(arg.value);
  if (name.empty()) {
    AppendUnsigned(out, arg.value, 10);
  } else {
    out += name;
  }
}

void AppendArg(std::string& out, Bits arg) {
  Separate(out);
  GLbitfield rest = arg.value;
  bool first = true;
  for (const NamedValue& bit : ClearBitNames()) {
    if ((rest & bit.value) == 0) continue;
    if (!first) out += '|';
    out += bit.name;
    rest &= ~bit.value;
    first = false;
  }
  // Bits without a name, or an empty mask, show as a number.
  if (rest != 0 || first) {
    if (!first) out += '|';
    AppendUnsigned(out, rest, 10);
  }
}

void AppendArg(std::string& out, Hex arg) {
  Separate(out);
  out += "0x";
  const std::size_t digits = out.size();
  AppendUnsigned(out, arg.value, 16);
  // Upper-case digits, the way stipple patterns are usually written.
  for (std::size_t i = digits; i < out.size(); ++i) {
    if (out[i] >= 'a') out[i] = static_cast<char>(out[i] - 'a' + 'A');
  }
}

void AppendArg(std::string& out, Values arg) {
  for (int i = 0; i < arg.count; ++i) {
    Separate(out);
    out += FormatFloat(arg.data[i]);
  }
}

void AppendArg(std::string& out, GLint arg) {
  Separate(out);
  out += std::to_string(arg);
}

void AppendArg(std::string& out, GLfloat arg) {
  Separate(out);
  out += FormatFloat(arg);
}

void AppendArg(std::string& out, GLdouble arg) {
  Separate(out);
  out += FormatDouble(arg);
}

}  // namespace plat::testing::recording
