// Counts the allocations that go through the global operator new of the component tests,
// and can make one allocation of a given size fail, to show what running out of memory does.
#pragma once

#include <cstddef>

namespace ogl::testing {

// Calls of operator new since the program started.
std::size_t Allocations();

// Makes the next allocation of exactly `size` bytes throw std::bad_alloc; later ones
// succeed again.
void FailNextAllocationOfSize(std::size_t size);
void CancelAllocationFailure();

}  // namespace ogl::testing
