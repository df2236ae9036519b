// Parses a whole description into its tree before anything is applied, so that a syntax
// error leaves every object untouched.
#pragma once

#include <string_view>

#include "DescriptionTree.h"

namespace plat::persistence {

// Entries nest at most this deep, the root counting as one; deeper text is an error rather
// than unbounded recursion.
inline constexpr int kMaxNesting = 32;

// The root entry of `text`. Raises EReadError naming `sourceName`, the line and the entry.
Entry ParseDescription(std::string_view text, std::string_view sourceName);

}  // namespace plat::persistence
