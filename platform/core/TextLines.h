// A message's lines, for the backends that draw their own message boxes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat::core {

// The text between line feeds; a text without one is one line, an empty text one empty line.
inline std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace plat::core
