// Lookups in the run-time class descriptions: class membership, and properties, fields and
// handlers by name, each searched in the class and then in its ancestors.
#include "platform/ClassInfo.h"

#include <algorithm>

#include "platform/Persistent.h"

namespace plat {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The nearest class first, so that a redeclared entry hides its ancestor's.
template <class Entry>
const Entry* FindInHierarchy(const ClassInfo* cls, std::span<const Entry> ClassInfo::*table, std::string_view name) {
  for (; cls != nullptr; cls = cls->parent) {
    const auto& entries = cls->*table;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [name](const Entry& e) { return SameName(e.name, name); });
    if (found != entries.end()) return &*found;
  }
  return nullptr;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
  for (const ClassInfo* cls = this; cls != nullptr; cls = cls->parent) {
    if (cls == &other) return true;
  }
  return false;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
  return FindInHierarchy(this, &ClassInfo::properties, name);
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
  return FindInHierarchy(this, &ClassInfo::fields, name);
}

const HandlerInfo* ClassInfo::FindHandler(std::string_view name) const {
  return FindInHierarchy(this, &ClassInfo::handlers, name);
}

const ClassInfo& TObject::StaticClass() {
  static const ClassInfo info{.name = "TObject"};
  return info;
}

}  // namespace plat
