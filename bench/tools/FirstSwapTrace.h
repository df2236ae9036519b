// What a program did up to its first buffer swap, read from `strace -f` output of a run with
// the swap counter preloaded: the swap counter's first swap line in its log marks the moment.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct FirstSwapTrace {
  bool reachedFirstSwap = false;
  long systemCalls = 0;                     // every thread's, each call once
  std::map<std::string, long> callsByName;  // the same calls by name
  std::vector<std::string> filesOpened;     // the paths of the opens that succeeded, in order
};

// Reads the trace up to the write of swap 1 to SWAP_LOG. The swap counter's own calls on its
// log are left out: they are the probe's, not the program's.
FirstSwapTrace ReadUntilFirstSwap(std::istream& trace, const std::string& swapLog);

}  // namespace bench
