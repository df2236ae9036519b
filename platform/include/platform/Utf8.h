// Text in this library is UTF-8: captions, descriptions, messages. The window systems take
// other encodings; before converting, each backend makes the text well-formed with this.
#pragma once

#include <string>
#include <string_view>

#include "platform/Export.h"

namespace plat {

// `text` with every ill-formed UTF-8 sequence replaced by U+FFFD, the replacement character:
// one for a stray byte, one for a sequence cut short, overlong or naming no code point.
// Well-formed text comes back unchanged.
[[nodiscard]] OGLSCENE_API std::string ValidUtf8(std::string_view text);

}  // namespace plat
