// The colour identifiers that descriptions use in place of numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plat::persistence {

[[nodiscard]] std::optional<std::string_view> ColorName(std::int64_t color);
// Without regard to case.
[[nodiscard]] std::optional<std::int64_t> ColorByName(std::string_view name);

}  // namespace plat::persistence
