// The processor's floating-point control state.
#pragma once

#include <cstdint>

namespace plat {

// Loads the x87 control word (0x133F masks all six exceptions, 64-bit precision, round to
// nearest) and masks the same exceptions for SSE arithmetic.
void Set8087CW(std::uint16_t controlWord);
// The x87 control word as it is now.
[[nodiscard]] std::uint16_t Get8087CW();

}  // namespace plat
