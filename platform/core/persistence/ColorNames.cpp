// The table of named colours, shared by the writer and the reader.
#include "ColorNames.h"

#include <algorithm>

#include "platform/ClassInfo.h"
#include "platform/Types.h"

namespace plat::persistence {
namespace {

// Translates between colour values and identifiers through one constant table that both lookups
// scan from the front, so an entry added there works in both directions.
struct NamedColor {
  TColor color;
  std::string_view name;
};

constexpr NamedColor kNamedColors[] = {
    {clBlack, "clBlack"},     {clMaroon, "clMaroon"},   {clGreen, "clGreen"},
    {clNavy, "clNavy"},       {clGray, "clGray"},       {clSilver, "clSilver"},
    {clRed, "clRed"},         {clLime, "clLime"},       {clYellow, "clYellow"},
    {clBlue, "clBlue"},       {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},
    {clWhite, "clWhite"},     {clWindow, "clWindow"},   {clWindowText, "clWindowText"},
    {clBtnFace, "clBtnFace"},
};

}  // namespace

// Gives nothing for a colour outside the table, which leaves the caller to write it some other
// way. The returned view points at a string literal and stays valid for the whole run.
std::optional<std::string_view> ColorName(std::int64_t color) {
  const auto* found = std::find_if(std::begin(kNamedColors), std::end(kNamedColors),
                                   [color](const NamedColor& c) { return c.color == color; });
  if (found == std::end(kNamedColors)) return std::nullopt;
  return found->name;
}

std::optional<std::int64_t> ColorByName(std::string_view name) {
  // Compares whole names, so a prefix such as "clBtn" finds nothing, while "CLRED" finds clRed.
  const auto* found = std::find_if(std::begin(kNamedColors), std::end(kNamedColors),
                                   [name](const NamedColor& c) { return SameName(c.name, name); });
  if (found == std::end(kNamedColors)) return std::nullopt;
  return found->color;
}

}  // namespace plat::persistence
