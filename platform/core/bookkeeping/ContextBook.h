// The rendering contexts of a backend: the handles the seam gives out, each standing for
// the window system's own context (a GLXContext, an EGLContext, a record of the testing
// backend), numbered in the order they were made.
#pragma once

#include <cstddef>
#include <map>
#include <utility>

#include "platform/Types.h"

namespace plat::core {

template <class Native>
class ContextBook {
 public:
  explicit ContextBook(HGLRC first = 1) : next_(first) {}

  // Keeps `native` under a new handle.
  HGLRC Add(Native native) {
    const HGLRC handle = next_++;
    contexts_.emplace(handle, std::move(native));
    return handle;
  }
  // The native context of `handle`; nullptr for 0 and for a handle that is not kept.
  [[nodiscard]] Native* Find(HGLRC handle) {
    const auto it = contexts_.find(handle);
    return it == contexts_.end() ? nullptr : &it->second;
  }
  [[nodiscard]] const Native* Find(HGLRC handle) const { return const_cast<ContextBook*>(this)->Find(handle); }
  // Forgets the handle; false when it is not kept.
  bool Remove(HGLRC handle) { return contexts_.erase(handle) != 0; }
  // Forgets every handle; those given out stay unknown.
  void Clear() { contexts_.clear(); }
  // The handle of a native context, or 0 when none stands for it.
  [[nodiscard]] HGLRC HandleOf(const Native& native) const {
    for (const auto& [handle, kept] : contexts_) {
      if (kept == native) return handle;
    }
    return 0;
  }
  [[nodiscard]] std::size_t Count() const { return contexts_.size(); }
  [[nodiscard]] auto begin() const { return contexts_.begin(); }
  [[nodiscard]] auto end() const { return contexts_.end(); }

 private:
  HGLRC next_;
  std::map<HGLRC, Native> contexts_;
};

}  // namespace plat::core
