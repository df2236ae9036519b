// The processor's floating-point control state.
#pragma once

#include <cstdint>

#include "platform/Export.h"

namespace plat {

// Loads the x87 control word (0x133F masks all six exceptions, 64-bit precision, round to
// nearest) and masks the same exceptions for SSE arithmetic. Built with MSVC for x64, whose
// code never computes on the x87 unit, it loads the SSE state alone: masks and rounding.
// Elsewhere than x86 it does nothing.
OGLSCENE_API void Set8087CW(std::uint16_t controlWord);
// The x87 control word as it is now; with MSVC for x64 the word of the SSE state (precision
// and infinity-control fields 0); 0 elsewhere than x86.
[[nodiscard]] OGLSCENE_API std::uint16_t Get8087CW();

}  // namespace plat
