// Loads the floating-point control state. x87 and SSE are the processors this library runs
// on; the SSE part masks the same six exceptions, which x86-64 code uses for float arithmetic.
#include "platform/Fpu.h"

#if defined(__i386__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace plat {

void Set8087CW(std::uint16_t controlWord) {
#if defined(__i386__) || defined(__x86_64__)
  __asm__ __volatile__("fldcw %0" : : "m"(controlWord));
  // MXCSR exception masks sit at bits 7 to 12, in the x87 order.
  const unsigned masks = (controlWord & 0x3FU) << 7;
  _mm_setcsr((_mm_getcsr() & ~(0x3FU << 7)) | masks);
#else
  (void)controlWord;
#endif
}

std::uint16_t Get8087CW() {
#if defined(__i386__) || defined(__x86_64__)
  std::uint16_t word = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(word));
  return word;
#else
  return 0;
#endif
}

}  // namespace plat
