// The one channel through which the library writes to standard error: the error report's
// echo, a window system that cannot start or went away, protocol errors nobody asked for.
// Every line it writes starts with "ogl: ", so that a user can tell the library's lines from
// the program's own.
#pragma once

#include <string_view>

#include "platform/Export.h"

namespace plat {

// What every line that WriteDiagnostic writes starts with.
inline constexpr std::string_view kDiagnosticPrefix = "ogl: ";

// Writes `message` to standard error, each of its lines behind the prefix, and flushes.
OGLSCENE_API void WriteDiagnostic(std::string_view message);

}  // namespace plat
