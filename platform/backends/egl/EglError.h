// EGL's error codes as the names that messages show.
#pragma once

#include <EGL/egl.h>

#include <string>
#include <string_view>

#include "EglEntries.h"

namespace plat::egl {

// "EGL_BAD_ALLOC" and so on; an unknown code as its number in hex.
[[nodiscard]] std::string ErrorName(EGLint error);
// "`what` failed (EGL_...)", with the error that eglGetError reports now.
[[nodiscard]] std::string Failure(std::string_view what);

}  // namespace plat::egl
