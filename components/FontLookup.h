// Finding a font file for a family name through fontconfig, as every Linux desktop program does,
// so that "Sans" or "DejaVu Serif" means what it means on the user's machine.
#pragma once

#include <string>

namespace ogl::text {

// The file of the font that fontconfig matches best to `family` in its regular style; empty
// when fontconfig knows no font at all.
[[nodiscard]] std::string FontFileFor(const std::string& family);

}  // namespace ogl::text
