// Conversions between our integer handles and the Win32 handle types, for the files of this
// backend, which include <windows.h> through Win32Api.h before this.
#pragma once

#include <cstdint>

namespace plat::win32 {

template <class Win32Handle>
Win32Handle ToWin32(std::uintptr_t handle) {
  return reinterpret_cast<Win32Handle>(handle);
}
template <class Win32Handle>
std::uintptr_t FromWin32(Win32Handle handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

}  // namespace plat::win32
