// A replacement for the global operator new and delete of a test program: it counts the
// allocations and the blocks that are live, and can be armed to refuse the next allocation
// of one size, as a machine out of memory would. Linking this library into a test program
// replaces the operators there.
#pragma once

#include <cstddef>

namespace plat::testing {

// Calls of operator new since the program started.
[[nodiscard]] std::size_t Allocations();

// Blocks allocated through operator new and not yet deleted.
[[nodiscard]] long LiveBlocks();

// The next allocation of exactly `size` bytes raises std::bad_alloc (or gives nullptr for
// the nothrow forms); every other allocation goes through. Disarmed once it has fired.
void FailNextAllocationOf(std::size_t size);
// Stops refusing and forgets whether an allocation was refused.
void Disarm();
// Whether the armed allocation was refused since the last FailNextAllocationOf.
[[nodiscard]] bool ArmedAllocationRefused();

}  // namespace plat::testing
