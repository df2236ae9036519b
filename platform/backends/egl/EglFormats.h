// What the EGL driver's attribute-list operations rest on: a config's values under the WGL
// names, and the WGL context attributes as EGL 1.5's.
#pragma once

#include <EGL/egl.h>

#include <optional>
#include <string>
#include <vector>

#include "EglConfig.h"
#include "EglEntries.h"
#include "platform/Types.h"

namespace plat::egl {

// The value of a WGL pixel-format attribute (WGL_*_ARB, Types.h) for a config of `bits`, one
// of `count` formats; nothing for a name it has not.
[[nodiscard]] std::optional<int> WglFormatValue(int name, const ConfigBits& bits, int count);
// Whether a format's value `has` meets the asked `wanted` of attribute `name`: counts are
// minimums, the rest must match.
[[nodiscard]] bool WglValueMeets(int name, int wanted, int has);
// The one pixel format of a window when EGL cannot be had: true colour, 8 bits a channel,
// without OpenGL.
[[nodiscard]] PixelFormatDescriptor WithoutOpenGL();
// The EGL context attributes (EGL_NONE-ended) for a 0-ended WGL context attribute list;
// nothing for a name it cannot translate.
[[nodiscard]] std::optional<std::vector<EGLint>> ContextAttributes(const int* attributes);

}  // namespace plat::egl
