// A replacement for the global operator new and delete of the fault tests: it counts the
// blocks that are live and can be armed to refuse the next allocation of one size, as a
// machine out of memory would.
#pragma once

#include <cstddef>

namespace faults {

// Blocks allocated through operator new and not yet deleted.
[[nodiscard]] long LiveBlocks();

// The next allocation of exactly `size` bytes raises std::bad_alloc (or gives nullptr for
// the nothrow forms); every other allocation goes through. Disarmed once it has fired.
void FailNextAllocationOf(std::size_t size);
// Stops refusing and forgets whether an allocation was refused.
void Disarm();
// Whether the armed allocation was refused since the last FailNextAllocationOf.
[[nodiscard]] bool ArmedAllocationRefused();

}  // namespace faults
