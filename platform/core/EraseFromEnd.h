// Taking one item out of a list that is mostly emptied last-in first: owners free what they
// own last created first, so a search from the end finds it at once and a teardown stays
// linear where std::erase would scan every list to its end for every item.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace plat::core {

// Removes the last occurrence of `item`; nothing when there is none.
template <typename T>
void EraseFromEnd(std::vector<T>& list, const T& item) {
  const auto position = std::find(list.rbegin(), list.rend(), item);
  if (position != list.rend()) list.erase(std::next(position).base());
}

}  // namespace plat::core
