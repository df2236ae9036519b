// Making text well-formed UTF-8, with utfcpp.
#include "platform/Utf8.h"

#include <utf8.h>

#include <iterator>

namespace plat {

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
  return valid;
}

}  // namespace plat
