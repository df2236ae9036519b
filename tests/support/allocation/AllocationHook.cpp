// The test programs' global operator new and delete. Every unaligned form is replaced, so that
// a block never crosses from one allocator to another (AddressSanitizer checks that); all of
// them allocate with malloc, which keeps the sanitizers' leak checking in force.
#include "AllocationHook.h"

#include <cstdlib>
#include <new>

namespace plat::testing {
namespace {

std::size_t allocations = 0;
long liveBlocks = 0;
std::size_t armedSize = 0;
bool armed = false;
bool refused = false;

// Null when the armed size comes up or malloc has nothing left.
void* Allocate(std::size_t size) {
  ++allocations;
  if (armed && size == armedSize) {
    armed = false;
    refused = true;
    return nullptr;
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) ++liveBlocks;
  return block;
}

void Release(void* block) {
  if (block == nullptr) return;
  --liveBlocks;
  std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

std::size_t Allocations() { return allocations; }

long LiveBlocks() { return liveBlocks; }

void FailNextAllocationOf(std::size_t size) {
  armedSize = size;
  armed = true;
  refused = false;
}

void Disarm() {
  armed = false;
  refused = false;
}

bool ArmedAllocationRefused() { return refused; }

}  // namespace plat::testing

void* operator new(std::size_t size) { return plat::testing::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return plat::testing::AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept { return plat::testing::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept { return plat::testing::Allocate(size); }

void operator delete(void* block) noexcept { plat::testing::Release(block); }
void operator delete[](void* block) noexcept { plat::testing::Release(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { plat::testing::Release(block); }
void operator delete[](void* block, std::size_t /*size*/) noexcept { plat::testing::Release(block); }
void operator delete(void* block, const std::nothrow_t& /*tag*/) noexcept { plat::testing::Release(block); }
void operator delete[](void* block, const std::nothrow_t& /*tag*/) noexcept { plat::testing::Release(block); }
