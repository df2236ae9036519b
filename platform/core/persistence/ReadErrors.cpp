// The one layout of every read error's message.
#include "ReadErrors.h"

namespace plat::persistence {

std::string ReadErrorMessage(std::string_view source, LineNumber line, std::string_view entry, std::string_view setting,
                             std::string_view message) {
  std::string text(source);
  text += " line ";
  text += std::to_string(line);
  text += ": ";
  if (!entry.empty()) {
    text += entry;
    if (!setting.empty()) {
      text += '.';
      text += setting;
    }
    text += ": ";
  }
  text += message;
  return text;
}

}  // namespace plat::persistence
