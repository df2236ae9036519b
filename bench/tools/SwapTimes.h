// The swap times in a swap counter's log, which also holds the drawing lines of the draw log
// ("window ...", "fill ...", "clear ...", "geometry ...").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The monotonic times of the log's swaps, in order; none when the file is missing.
std::vector<std::int64_t> ReadSwapTimes(const std::string& path);
// Those of them within [begin, end).
std::vector<std::int64_t> ReadSwapTimes(const std::string& path, std::int64_t begin, std::int64_t end);

}  // namespace bench
