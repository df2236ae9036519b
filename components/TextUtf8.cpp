// Decoding a label's text: made well-formed by the class library's rule first, so that the
// reading here only meets whole sequences.
#include "TextUtf8.h"

#include "platform/Utf8.h"

namespace ogl::text {

namespace {

// How many bytes the sequence led by `lead` has, and the lead's bits of the code point.
std::pair<int, char32_t> Lead(unsigned char lead) {
  if (lead < 0x80) return {1, lead};
  if (lead < 0xE0) return {2, lead & 0x1FU};
  if (lead < 0xF0) return {3, lead & 0x0FU};
  return {4, lead & 0x07U};
}

}  // namespace

std::u32string CodePoints(std::string_view text) {
  const std::string valid = plat::ValidUtf8(text);
  std::u32string decoded;
  decoded.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size();) {
    auto [length, code] = Lead(static_cast<unsigned char>(valid[i]));
    for (int k = 1; k < length; ++k) code = (code << 6U) | (static_cast<unsigned char>(valid[i + k]) & 0x3FU);
    decoded.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return decoded;
}

}  // namespace ogl::text
