// A probe preloaded into a program to count its heap allocations over the measured frames:
// every call of the malloc family and of operator new, split into those made on the main
// thread and those called straight from the program's own executable (for the demo: its
// code and the platform and component libraries linked into it). The counts go to the file
// named by OGL_BENCH_ALLOC_OUT when the stretch ends.
//
// The allocator itself is glibc's, reached through its __libc_ entry points, so the probe
// never calls back into itself.
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "SwapWindow.h"

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

struct Counts {
  std::atomic<bool> on{false};
  std::atomic<unsigned long> all{0};
  std::atomic<unsigned long> mainThread{0};
  std::atomic<unsigned long> fromProgram{0};
};

Counts counts;
pthread_t mainThread;
// The executable's code, found when the stretch begins.
std::uintptr_t programBegin = 0;
std::uintptr_t programEnd = 0;

__attribute__((constructor)) void NoteMainThread() { mainThread = pthread_self(); }

void Count(const void* caller) {
  if (!counts.on.load(std::memory_order_relaxed)) return;
  counts.all.fetch_add(1, std::memory_order_relaxed);
  if (pthread_equal(pthread_self(), mainThread) != 0) counts.mainThread.fetch_add(1, std::memory_order_relaxed);
  const auto address = reinterpret_cast<std::uintptr_t>(caller);
  if (address >= programBegin && address < programEnd) counts.fromProgram.fetch_add(1, std::memory_order_relaxed);
}

// The first object that the loader lists is the executable; its executable segments span
// one range in practice.
int FindProgramCode(dl_phdr_info* info, size_t /*size*/, void* /*data*/) {
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
    const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
    const std::uintptr_t end = begin + segment.p_memsz;
    if (programBegin == 0 || begin < programBegin) programBegin = begin;
    if (end > programEnd) programEnd = end;
  }
  return 1;
}

void WriteCounts(std::uint64_t frames) {
  const char* path = std::getenv("OGL_BENCH_ALLOC_OUT");
  if (path == nullptr || *path == '\0') return;
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char text[256];
  const int length = std::snprintf(text, sizeof text,
                                   "frames\t%llu\nallocations\t%lu\nmain_thread_allocations\t%lu\n"
                                   "program_allocations\t%lu\n",
                                   static_cast<unsigned long long>(frames), counts.all.load(), counts.mainThread.load(),
                                   counts.fromProgram.load());
  if (length > 0 && write(fd, text, static_cast<size_t>(length)) != length) std::perror("ogl bench alloc probe");
  close(fd);
}

void* NewOrThrow(size_t size) {
  if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

PROBE_EXPORT void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static bench::SwapWindow window;
  switch (window.Swap(display, drawable)) {
    case bench::SwapWindow::Step::Began:
      dl_iterate_phdr(FindProgramCode, nullptr);
      counts.on = true;
      break;
    case bench::SwapWindow::Step::Ended:
      counts.on = false;
      WriteCounts(window.Frames());
      window.MarkDone();
      break;
    default:
      break;
  }
}

PROBE_EXPORT void* malloc(size_t size) {
  Count(__builtin_return_address(0));
  return __libc_malloc(size);
}

PROBE_EXPORT void* calloc(size_t count, size_t size) {
  Count(__builtin_return_address(0));
  return __libc_calloc(count, size);
}

PROBE_EXPORT void* realloc(void* pointer, size_t size) {
  Count(__builtin_return_address(0));
  return __libc_realloc(pointer, size);
}

PROBE_EXPORT void* memalign(size_t alignment, size_t size) {
  Count(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}

PROBE_EXPORT void* aligned_alloc(size_t alignment, size_t size) {
  Count(__builtin_return_address(0));
  return __libc_memalign(alignment, size);
}

PROBE_EXPORT int posix_memalign(void** result, size_t alignment, size_t size) {
  Count(__builtin_return_address(0));
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return ENOMEM;
  *result = p;
  return 0;
}

// operator new is counted here rather than in the malloc below it, so that an allocation
// made by the program's own code through new is seen as the program's.
__attribute__((visibility("default"))) void* operator new(size_t size) {
  Count(__builtin_return_address(0));
  return NewOrThrow(size);
}

__attribute__((visibility("default"))) void* operator new[](size_t size) {
  Count(__builtin_return_address(0));
  return NewOrThrow(size);
}

__attribute__((visibility("default"))) void* operator new(size_t size, const std::nothrow_t&) noexcept {
  Count(__builtin_return_address(0));
  return __libc_malloc(size == 0 ? 1 : size);
}

__attribute__((visibility("default"))) void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  Count(__builtin_return_address(0));
  return __libc_malloc(size == 0 ? 1 : size);
}
