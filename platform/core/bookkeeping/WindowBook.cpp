// The window book: records by handle and by device context, creation order, subtrees.
#include "WindowBook.h"

#include <algorithm>

namespace plat::core {

WindowRecord& WindowBook::Add(std::unique_ptr<WindowRecord> record) {
  WindowRecord& added = *record;
  std::list<HWND>& siblings = children_[added.parent];
  places_[added.handle] = {order_.insert(order_.end(), &added), siblings.insert(siblings.end(), added.handle)};
  if (added.dc != 0) byDC_[added.dc] = &added;
  byHandle_[added.handle] = std::move(record);
  return added;
}

std::unique_ptr<WindowRecord> WindowBook::Remove(HWND handle) {
  const auto it = byHandle_.find(handle);
  if (it == byHandle_.end()) return nullptr;
  std::unique_ptr<WindowRecord> record = std::move(it->second);
  byHandle_.erase(it);
  byDC_.erase(record->dc);
  const auto places = places_.find(handle);
  order_.erase(places->second.inOrder);
  const auto siblings = children_.find(record->parent);
  siblings->second.erase(places->second.amongSiblings);
  if (siblings->second.empty()) children_.erase(siblings);
  places_.erase(places);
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
  std::vector<HWND> result;
  std::vector<HWND> pending{root};
  while (!pending.empty()) {
    const HWND window = pending.back();
    pending.pop_back();
    result.push_back(window);
    // Pushed last child first, so that they come off in creation order, each before the
    // windows below the next.
    if (const auto children = children_.find(window); children != children_.end()) {
      pending.insert(pending.end(), children->second.rbegin(), children->second.rend());
    }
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
