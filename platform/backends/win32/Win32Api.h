// The one place that includes <windows.h>, kept small and free of min/max macros. Include it
// after the platform headers: <windows.h> defines the style and pixel-format names as macros
// (with the values that platform/Types.h gives them), which would break their declarations.
// In this backend ::HWND, ::HDC and friends are the Win32 types, HWND and HDC ours.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// HWND_MESSAGE and HWND_TOP cast to HWND, which inside namespace plat is our integer type;
// they are spelled here, where HWND is Win32's.
namespace win32api {
inline const ::HWND kMessageOnlyParent = HWND_MESSAGE;
inline const ::HWND kTopOfZOrder = HWND_TOP;
}  // namespace win32api
