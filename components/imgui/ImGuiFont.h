// ImGui's font at a view's resolution: the atlas rasterised at the size its text has on the
// screen, so that text on a screen of 192 dpi is drawn from glyphs of that size and not from
// the 96-dpi font magnified.
#pragma once

#include <string>

struct ImFontAtlas;

namespace ogl::imgui {

// The height of ImGui's own font at 96 dpi, in pixels.
inline constexpr float kDesignFontPixels = 13.0F;

// Fills `atlas` (emptied first) with one font for text at `scale` times 96 dpi and builds it:
// at 1, ImGui's own font, whose pixels were drawn for that size; at any other scale the
// TrueType file `fontFile` at 13 x `scale` pixels, or ImGui's own font at that size where the
// file is empty or cannot be read or rasterised.
void BuildFontAtlas(ImFontAtlas& atlas, float scale, const std::string& fontFile);

}  // namespace ogl::imgui
