// Loads the floating-point control state with MSVC, which has no inline assembly on x64,
// through its run-time's _control87: the x87 control word's fields become the run-time's
// flags. On 32-bit x86 that loads the x87 unit and SSE alike. On x64 (and ARM64) the run-time
// reaches only the SSE (NEON) state, which is all that MSVC's code computes with there: the
// exception masks and the rounding are loaded, and the precision and infinity-control fields,
// which act on x87 arithmetic alone, are left out and read back as 0.
#include <float.h>

#include "platform/Fpu.h"

namespace plat {
namespace {

// One value of an x87 control-word field and the run-time's flag for it.
struct FieldValue {
  unsigned x87Value;
  unsigned x87Mask;
  unsigned crtValue;
  unsigned crtMask;
};

constexpr FieldValue kFieldValues[] = {
    {0x0001, 0x0001, _EM_INVALID, _EM_INVALID},
    {0x0002, 0x0002, _EM_DENORMAL, _EM_DENORMAL},
    {0x0004, 0x0004, _EM_ZERODIVIDE, _EM_ZERODIVIDE},
    {0x0008, 0x0008, _EM_OVERFLOW, _EM_OVERFLOW},
    {0x0010, 0x0010, _EM_UNDERFLOW, _EM_UNDERFLOW},
    {0x0020, 0x0020, _EM_INEXACT, _EM_INEXACT},
    {0x0000, 0x0C00, _RC_NEAR, _MCW_RC},
    {0x0400, 0x0C00, _RC_DOWN, _MCW_RC},
    {0x0800, 0x0C00, _RC_UP, _MCW_RC},
    {0x0C00, 0x0C00, _RC_CHOP, _MCW_RC},
#if defined(_M_IX86)
    {0x0000, 0x0300, _PC_24, _MCW_PC},
    {0x0200, 0x0300, _PC_53, _MCW_PC},
    {0x0300, 0x0300, _PC_64, _MCW_PC},
    {0x1000, 0x1000, _IC_AFFINE, _MCW_IC},
#endif
};

}  // namespace

void Set8087CW(std::uint16_t controlWord) {
  unsigned flags = 0;
  unsigned mask = 0;
  for (const FieldValue& field : kFieldValues) {
    mask |= field.crtMask;
    if ((controlWord & field.x87Mask) == field.x87Value) flags |= field.crtValue;
  }
  _control87(flags, mask);
}

std::uint16_t Get8087CW() {
  const unsigned flags = _control87(0, 0);
  unsigned word = 0;
  for (const FieldValue& field : kFieldValues) {
    if ((flags & field.crtMask) == field.crtValue) word |= field.x87Value;
  }
  return static_cast<std::uint16_t>(word);
}

}  // namespace plat
