// Text between our UTF-8 and the system's: UTF-16 for the wide calls, and the system's own
// text for an error code.
#pragma once

#include <string>
#include <string_view>

// After the platform headers; see Win32Api.h.
#include "Win32Api.h"

namespace plat::win32 {

// UTF-8 as the UTF-16 that the wide calls take; an ill-formed sequence becomes U+FFFD.
std::wstring WideText(std::string_view text);

// The system's text for a Win32 error code, for the messages of raised errors.
std::string SystemErrorText(DWORD error);

}  // namespace plat::win32
