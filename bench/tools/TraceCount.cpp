// ogl_trace_count: the system calls and the opened files of one program up to its first
// buffer swap, from the output of `strace -f -o TRACE` of a run with the swap counter
// preloaded and logging to SWAP_LOG.
//
//   ogl_trace_count --swap-log SWAP_LOG TRACE
//
// It prints "figure<TAB>value" lines; on stderr the calls by name, most frequent first, and
// the files in the order they were opened, for finding where the counts come from.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "FirstSwapTrace.h"

namespace {

void PrintDetails(const bench::FirstSwapTrace& trace) {
  std::vector<std::pair<long, std::string>> calls;
  for (const auto& [name, count] : trace.callsByName) calls.emplace_back(count, name);
  std::sort(calls.rbegin(), calls.rend());
  for (const auto& [count, name] : calls) std::fprintf(stderr, "%8ld  %s\n", count, name.c_str());
  std::fprintf(stderr, "\nfiles opened:\n");
  for (const std::string& path : trace.filesOpened) std::fprintf(stderr, "  %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || std::string(argv[1]) != "--swap-log") {
    std::fprintf(stderr, "usage: ogl_trace_count --swap-log SWAP_LOG TRACE\n");
    return 2;
  }
  std::ifstream in(argv[3]);
  if (!in) {
    std::fprintf(stderr, "ogl_trace_count: cannot read %s\n", argv[3]);
    return 1;
  }
  const bench::FirstSwapTrace trace = bench::ReadUntilFirstSwap(in, argv[2]);
  if (!trace.reachedFirstSwap) {
    std::fprintf(stderr, "ogl_trace_count: no first swap in %s\n", argv[3]);
    return 1;
  }
  std::printf("syscalls_to_first_swap\t%ld\n", trace.systemCalls);
  std::printf("files_opened_before_first_frame\t%zu\n", trace.filesOpened.size());
  PrintDetails(trace);
  return 0;
}
