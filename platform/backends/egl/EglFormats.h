// What the EGL backends share of the seam's attribute-list operations: a window's one pixel
// format matched and described under the WGL names, and the WGL context attributes as EGL
// 1.5's.
#pragma once

#include <EGL/egl.h>

#include <optional>
#include <string>
#include <vector>

#include "EglEntries.h"
#include "platform/Types.h"

namespace plat::egl {

// The value of a WGL pixel-format attribute (WGL_*_ARB, Types.h) for `format`; nothing for a
// name it has not.
[[nodiscard]] std::optional<int> WglFormatValue(int name, const PixelFormatDescriptor& format);
// Whether a format's value `has` meets the asked `wanted` of attribute `name`: counts are
// minimums, the rest must match.
[[nodiscard]] bool WglValueMeets(int name, int wanted, int has);
// Whether `format` meets every pair of the 0-ended attribute list: counts are minimums, the
// rest must match. False, with `unknown` set, for a name it has not.
[[nodiscard]] bool WglFormatMeets(const int* attributes, const PixelFormatDescriptor& format, bool& unknown);
// The EGL context attributes (EGL_NONE-ended) for a 0-ended WGL context attribute list;
// nothing for a name it cannot translate.
[[nodiscard]] std::optional<std::vector<EGLint>> ContextAttributes(const int* attributes);

}  // namespace plat::egl
