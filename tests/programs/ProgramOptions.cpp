// Two switches, read before the application starts, so that the form's constructor can
// build the layout asked for.
#include "ProgramOptions.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace userprograms {
namespace {

ProgramOptions& Stored() {
  static ProgramOptions options;
  return options;
}

bool ReadMilliseconds(const char* text, unsigned& value) {
  const std::string_view digits(text);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() && value > 0;
}

bool Usage(const char* program, bool layouts) {
  std::fprintf(stderr, "usage: %s%s [--redraw-after MS]\n", program, layouts ? " [--anchored]" : "");
  return false;
}

}  // namespace

bool ReadOptions(int argc, char** argv, bool layouts) {
  ProgramOptions& options = Stored();
  for (int i = 1; i < argc; ++i) {
    const std::string_view option(argv[i]);
    if (layouts && option == "--anchored") {
      options.anchored = true;
    } else if (option == "--redraw-after" && i + 1 < argc && ReadMilliseconds(argv[i + 1], options.redrawAfter)) {
      ++i;
    } else {
      std::fprintf(stderr, "%s: unknown or incomplete option %s\n", argv[0], argv[i]);
      return Usage(argv[0], layouts);
    }
  }
  return true;
}

const ProgramOptions& Options() { return Stored(); }

}  // namespace userprograms
