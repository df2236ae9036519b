// The code points of a label's UTF-8 text, which may come from anywhere (a description, a file
// name, a user's input): ill-formed sequences become U+FFFD, so that drawing never fails on it.
#pragma once

#include <string>
#include <string_view>

namespace ogl::text {

// `text` as code points; each ill-formed sequence (a stray byte, one cut short, overlong or
// naming no code point) is one U+FFFD.
[[nodiscard]] std::u32string CodePoints(std::string_view text);

}  // namespace ogl::text
