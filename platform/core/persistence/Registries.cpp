// The registries of compiled-in descriptions and of constructible classes. Each lives in a
// function-local static, so registering from another file's static initialiser is safe.
#include <algorithm>
#include <map>
#include <string>

#include "platform/Description.h"

namespace plat {
namespace {

// Two maps, one from names to description text and one from names to class records, are filled by
// the Register functions and read by the Find functions. Both order their keys with this
// comparison, which folds only A to Z, so "TForm1" and "TFORM1" are one key whatever the locale.
// Being transparent, it lets a lookup take a string_view without building a string.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      return lower(x) < lower(y);
    });
  }
};

std::map<std::string, std::string, NameLess>& Descriptions() {
  static std::map<std::string, std::string, NameLess> descriptions;
  return descriptions;
}

std::map<std::string, const ClassInfo*, NameLess>& Classes() {
  static std::map<std::string, const ClassInfo*, NameLess> classes;
  return classes;
}

}  // namespace

// Registering a name again, in any case, replaces the text.
void RegisterDescription(std::string_view name, std::string_view text) {
  Descriptions().insert_or_assign(std::string(name), std::string(text));
}

// The view points into the stored string, so it holds until that name is registered again.
std::optional<std::string_view> FindDescription(std::string_view name) {
  const auto& descriptions = Descriptions();
  const auto found = descriptions.find(name);
  if (found == descriptions.end()) return std::nullopt;
  return found->second;
}

// Only the address is kept, so the record must outlive the registry's use.
void RegisterClass(const ClassInfo& cls) { Classes().insert_or_assign(std::string(cls.name), &cls); }

const ClassInfo* FindClass(std::string_view name) {
  const auto& classes = Classes();
  const auto found = classes.find(name);
  return found == classes.end() ? nullptr : found->second;
}

}  // namespace plat
