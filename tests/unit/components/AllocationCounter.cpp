// The global operator new of the component tests, replaced so that a test can count
// allocations and make one fail. Only the plain forms are replaced: the library's array
// and nothrow forms call this one, and the aligned forms stay the library's own.
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

std::size_t allocations = 0;
bool failureArmed = false;
std::size_t failureSize = 0;

}  // namespace

namespace ogl::testing {

std::size_t Allocations() { return allocations; }

void FailNextAllocationOfSize(std::size_t size) {
  failureSize = size;
  failureArmed = true;
}

void CancelAllocationFailure() { failureArmed = false; }

}  // namespace ogl::testing

void* operator new(std::size_t size) {
  ++allocations;
  if (failureArmed && size == failureSize) {
    failureArmed = false;
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
