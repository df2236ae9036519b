// The window book: records by handle and by device context, creation order, subtrees.
#include "WindowBook.h"

#include <algorithm>

namespace plat::core {

// Owns each record through the handle map, while the device-context map and the creation list hold
// bare pointers to it. Add and Remove keep the three in step, and the lookups and walks read them
// without changing anything.
WindowRecord& WindowBook::Add(std::unique_ptr<WindowRecord> record) {
  WindowRecord& added = *record;
  order_.push_back(&added);
  if (added.dc != 0) byDC_[added.dc] = &added;
  byHandle_[added.handle] = std::move(record);
  return added;
}

std::unique_ptr<WindowRecord> WindowBook::Remove(HWND handle) {
  const auto it = byHandle_.find(handle);
  if (it == byHandle_.end()) return nullptr;
  std::unique_ptr<WindowRecord> record = std::move(it->second);
  byHandle_.erase(it);
  // Uses the dc that Add indexed, so it must not change while the record is in the book; a dc of 0
  // was not indexed.
  byDC_.erase(record->dc);
  std::erase(order_, record.get());
  return record;
}

WindowRecord* WindowBook::Find(HWND handle) const {
  if (handle == 0) return nullptr;
  const auto it = byHandle_.find(handle);
  return it == byHandle_.end() ? nullptr : it->second.get();
}

WindowRecord* WindowBook::FindByDC(HDC dc) const {
  if (dc == 0) return nullptr;
  const auto it = byDC_.find(dc);
  return it == byDC_.end() ? nullptr : it->second;
}

std::vector<HWND> WindowBook::Subtree(HWND root) const {
  std::vector<HWND> result{root};
  // Each window's children go right after it, so the walk is depth first.
  for (std::size_t i = 0; i < result.size(); ++i) {
    std::vector<HWND> children;
    for (const WindowRecord* w : order_) {
      if (w->parent == result[i]) children.push_back(w->handle);
    }
    // With 2 and 3 under 1, and 4 under 2, the list grows from 1 to 1, 2, 3 and then to 1, 2, 4,
    // 3.
    result.insert(result.begin() + static_cast<std::ptrdiff_t>(i) + 1, children.begin(), children.end());
  }
  return result;
}

bool WindowBook::Viewable(const WindowRecord& window) const {
  for (const WindowRecord* w = &window; w != nullptr; w = Find(w->parent)) {
    if (!w->shown) return false;
    if (w->parent == 0) return true;
  }
  // Reached when a parent is not in the book.
  return false;
}

}  // namespace plat::core
