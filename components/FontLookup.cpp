// The font file for a family, asked of fontconfig, which substitutes its nearest match for a
// family it does not have.
#include "FontLookup.h"

#include <fontconfig/fontconfig.h>

namespace ogl::text {

std::string FontFileFor(const std::string& family) {
  if (FcInit() == FcFalse) return {};
  // Not FcNameParse: a family may hold its separators ("-", ":").
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return {};
  FcChar8* file = nullptr;
  std::string path;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
  FcPatternDestroy(match);
  return path;
}

}  // namespace ogl::text
