// The diagnostic channel: standard error, one prefix per line.
#include "platform/Diagnostics.h"

#include <cstdio>
#include <string>

namespace plat {

// Writes a message to standard error with the prefix before each of its lines, gathered into one
// string so that the whole text goes out in a single write.
void WriteDiagnostic(std::string_view message) {
  std::string text;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = message.find('\n', start);
    text.append(kDiagnosticPrefix);
    text.append(message.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    text.push_back('\n');
    // A final line feed adds no empty line: "a\n" gives one prefixed line and "a\n\n" gives two.
    // An empty message still gives one.
    if (end == std::string_view::npos || end + 1 == message.size()) break;
    start = end + 1;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace plat
