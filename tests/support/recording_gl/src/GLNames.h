// The GL_ names by which the call log shows enum and bit-mask arguments.
#pragma once

#include <GL/gl.h>

#include <span>
#include <string_view>

namespace plat::testing::recording {

struct NamedValue {
  GLenum value;
  std::string_view name;
};

// The name of an enum that the recorded calls take; empty for a value it does not know.
std::string_view EnumName(GLenum value);
// The buffer bits of glClear, lowest bit first.
std::span<const NamedValue> ClearBitNames();

}  // namespace plat::testing::recording
