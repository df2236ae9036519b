// The number of a line of description text, for tokens, the parsed tree and error messages.
#pragma once

#include <cstddef>

namespace plat::persistence {

// A text has at most one line more than it has characters, and a size holds the length of
// any text: counting lines in a size cannot overflow, however many newlines come.
using LineNumber = std::size_t;

}  // namespace plat::persistence
