// A swap's line is its number and its time; every other line starts with a word.
#include "SwapTimes.h"

#include <fstream>
#include <sstream>

namespace bench {

std::vector<std::int64_t> ReadSwapTimes(const std::string& path) {
  std::vector<std::int64_t> times;
  std::ifstream log(path);
  std::string line;
  while (std::getline(log, line)) {
    std::istringstream fields(line);
    unsigned long long swap = 0;
    long long at = 0;
    if (fields >> swap >> at) times.push_back(at);
  }
  return times;
}

std::vector<std::int64_t> ReadSwapTimes(const std::string& path, std::int64_t begin, std::int64_t end) {
  std::vector<std::int64_t> times = ReadSwapTimes(path);
  std::erase_if(times, [begin, end](std::int64_t at) { return at < begin || at >= end; });
  return times;
}

}  // namespace bench
